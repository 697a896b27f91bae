// What the window and tessaril-add say about each way an Add, Undo, Start
// Feed or New Page ends, word for word as the user reads it.
#include "app/common/OutcomeMessage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/CaseName.h"

namespace tessaril {
namespace {

using Kind = Outcome::Kind;

// For an ending told by its kind and, where given, a reason. Without a reason the string is empty,
// as in the Busy rows, where the expected words about another copy must then come from
// outcomeMessage itself.
Outcome ended(Kind kind, std::string reason = {}) {
    Outcome outcome;
    outcome.kind = kind;
    outcome.reason = std::move(reason);
    return outcome;
}

// The kind is left at the default of Outcome and just the feed's problem is filled in: the page
// was changed, the feed was not.
Outcome doneButTheFeed(std::string problem) {
    Outcome outcome;
    outcome.feedProblem = std::move(problem);
    return outcome;
}

// For the Start Feed rows, where the message has to name the feed file and not the page. No reason
// is set, so the words after the path in the alreadyStarted row come from outcomeMessage.
Outcome atTheFeed(Kind kind, std::string feedPath) {
    Outcome outcome;
    outcome.kind = kind;
    outcome.feedPath = std::move(feedPath);
    return outcome;
}

// An Undo that hands back the brief it took off. The kind stays at its default, and the row that
// uses this expects no message.
Outcome undid(Brief brief) {
    Outcome outcome;
    outcome.undoneBrief = std::move(brief);
    return outcome;
}

// The expected message. A row that leaves out the detail expects it to be empty, which the test
// compares like the other fields, so a reason shown in the text must not be repeated in the
// detail.
OutcomeMessage warning(std::string title, std::string text, std::string detail = {}) {
    return {OutcomeMessage::Severity::Warning, std::move(title), std::move(text),
            std::move(detail)};
}

OutcomeMessage information(std::string title, std::string text, std::string detail) {
    return {OutcomeMessage::Severity::Information, std::move(title), std::move(text),
            std::move(detail)};
}

// The usual value for a row's front ends: the same words are expected from the window and from
// tessaril-add.
const std::vector<FrontEnd> kBoth{FrontEnd::Window, FrontEnd::CommandLine};

// One ending of one operation and what is to be said about it. The last two members have defaults,
// so a row names its front ends or its document just where they matter; as the rows are
// aggregates, a row that changes the document has to give the front ends first.
struct MessageCase {
    const char* name;
    Operation operation;
    Outcome outcome;
    std::optional<OutcomeMessage> says;  // none: nothing is said
    // Where the two front ends word an ending differently, there is one row for each, with a list
    // of one.
    std::vector<FrontEnd> frontEnds = kBoth;
    std::string document = "/docs/Briefs.htm";
};

// GoogleTest finds this by the type of its argument and uses it to print the parameter; without it
// a row would be shown as raw bytes.
void PrintTo(const MessageCase& row, std::ostream* out) {
    *out << row.name;
}

// Shared by the four instantiations below, one for each operation, so that the same row name, such
// as refused, can stand in several of them.
class OutcomeMessages : public testing::TestWithParam<MessageCase> {};

TEST_P(OutcomeMessages, sayWhatTheFrontEndTellsTheUser) {
    const MessageCase& row = GetParam();
    for (const FrontEnd frontEnd : row.frontEnds) {
        // One test runs through up to two front ends, so a failure has to say in which of them it
        // arose.
        SCOPED_TRACE(frontEnd == FrontEnd::Window ? "the window" : "tessaril-add");
        const std::optional<OutcomeMessage> message =
            outcomeMessage(row.operation, row.outcome, row.document, frontEnd);
        // This has to stop the test and not just note a failure: below, both optionals are read,
        // and one of them would be empty if they differed here.
        ASSERT_EQ(message.has_value(), row.says.has_value());
        // Both are empty by now, so silence was expected and kept; the next front end still has
        // its turn.
        if (!message) {
            continue;
        }
        // Compared field by field, so that a failure shows which part of the message is wrong.
        EXPECT_EQ(message->severity, row.says->severity);
        EXPECT_EQ(message->title, row.says->title);
        EXPECT_EQ(message->text, row.says->text);
        EXPECT_EQ(message->detail, row.says->detail);
    }
}

// Both reasons already name their file, so they are expected as they stand, with no path put
// before them.
const std::string kNoSpace = "Cannot write /docs/Briefs.htm: No space left on device";
const std::string kFeedNoSpace = "Cannot write /docs/Briefs.atom: No space left on device";

// A reason that names no file gets the document before it: Is a directory becomes
// /docs/Briefs.htm: Is a directory. A document called Tessaril gets no such prefix when busy,
// since the last word of that reason already reads as its path. The window puts the busy state in
// the text and the bare path in the detail. After a failed write the window adds that the file
// keeps its old content, with the reason as detail, while tessaril-add gives the reason alone as
// the text.
INSTANTIATE_TEST_SUITE_P(
    Add, OutcomeMessages,
    testing::Values(
        MessageCase{"added", Operation::Add, ended(Kind::Done), std::nullopt},
        MessageCase{"addedButNotToTheFeed", Operation::Add, doneButTheFeed(kFeedNoSpace),
                    warning("Feed not updated",
                            "The brief was added to the page, but not to its feed.", kFeedNoSpace)},
        MessageCase{"refused", Operation::Add, ended(Kind::Refused, "Is a directory"),
                    warning("Add refused", "The document is not one an Add can keep whole.",
                            "/docs/Briefs.htm: Is a directory")},
        MessageCase{"busyFromTessarilAdd",
                    Operation::Add,
                    ended(Kind::Busy),
                    warning("Open failed", "Failed to open output file for writing.",
                            "/docs/Briefs.htm: it is in use by another copy of Tessaril"),
                    {FrontEnd::CommandLine}},
        MessageCase{"busyOnADocumentThatTheReasonNames",
                    Operation::Add,
                    ended(Kind::Busy),
                    warning("Open failed", "Failed to open output file for writing.",
                            "it is in use by another copy of Tessaril"),
                    {FrontEnd::CommandLine},
                    "Tessaril"},
        MessageCase{"busyInTheWindow",
                    Operation::Add,
                    ended(Kind::Busy),
                    warning("Open failed", "The document is in use by another copy of Tessaril.",
                            "/docs/Briefs.htm"),
                    {FrontEnd::Window}},
        MessageCase{"openFailed", Operation::Add,
                    ended(Kind::OpenFailed, "No such file or directory"),
                    warning("Open failed", "Failed to open output file for writing.",
                            "/docs/Briefs.htm: No such file or directory")},
        MessageCase{"openFailedNamingTheDocument", Operation::Add,
                    ended(Kind::OpenFailed, "Cannot open /docs/Briefs.htm: Permission denied"),
                    warning("Open failed", "Failed to open output file for writing.",
                            "Cannot open /docs/Briefs.htm: Permission denied")},
        MessageCase{"writeFailedInTheWindow",
                    Operation::Add,
                    ended(Kind::WriteFailed, kNoSpace),
                    warning("Save failed",
                            "Failed to write the output file. It keeps what it held before the "
                            "Add.",
                            kNoSpace),
                    {FrontEnd::Window}},
        MessageCase{"writeFailedFromTessarilAdd",
                    Operation::Add,
                    ended(Kind::WriteFailed, kNoSpace),
                    warning("Save failed", kNoSpace),
                    {FrontEnd::CommandLine}}),
    test::caseName);

// A refused Undo carries a whole sentence as its reason, which becomes the text with no detail,
// unlike a refused Add, where a fixed sentence is the text and the reason the detail. The same
// goes for NothingToUndo and for a failed write, here in both front ends. When the brief cannot be
// handed over, the reason speaks of standard output, so the document must not be put before it.
INSTANTIATE_TEST_SUITE_P(
    Undo, OutcomeMessages,
    testing::Values(
        MessageCase{"undone", Operation::Undo, undid({"H", "B", "S"}), std::nullopt},
        MessageCase{
            "undoneButNotOutOfTheFeed", Operation::Undo, doneButTheFeed(kFeedNoSpace),
            warning("Feed not updated",
                    "The brief was taken off the page, but not out of its feed.", kFeedNoSpace)},
        MessageCase{"nothingToUndo", Operation::Undo,
                    ended(Kind::NothingToUndo, "There is no Add to undo in /docs/Briefs.htm"),
                    warning("Nothing to undo", "There is no Add to undo in /docs/Briefs.htm")},
        MessageCase{"refused", Operation::Undo,
                    ended(Kind::Refused,
                          "Cannot undo the last Add to /docs/Briefs.htm: the document has "
                          "changed since the last Add. Nothing was changed"),
                    warning("Undo refused",
                            "Cannot undo the last Add to /docs/Briefs.htm: the document has "
                            "changed since the last Add. Nothing was changed")},
        MessageCase{"busyFromTessarilAdd",
                    Operation::Undo,
                    ended(Kind::Busy),
                    warning("Open failed", "Failed to open output file for writing.",
                            "/docs/Briefs.htm: it is in use by another copy of Tessaril"),
                    {FrontEnd::CommandLine}},
        MessageCase{"busyInTheWindow",
                    Operation::Undo,
                    ended(Kind::Busy),
                    warning("Open failed", "The document is in use by another copy of Tessaril.",
                            "/docs/Briefs.htm"),
                    {FrontEnd::Window}},
        MessageCase{"openFailed", Operation::Undo, ended(Kind::OpenFailed, "Permission denied"),
                    warning("Open failed", "Failed to open output file for writing.",
                            "/docs/Briefs.htm: Permission denied")},
        MessageCase{"writeFailed", Operation::Undo, ended(Kind::WriteFailed, kNoSpace),
                    warning("Undo failed", kNoSpace)},
        MessageCase{"briefNotWritten", Operation::Undo,
                    ended(Kind::HandOverFailed, "standard output: No space left on device"),
                    warning("Undo failed", "The brief could not be written, so nothing was undone.",
                            "standard output: No space left on device")}),
    test::caseName);

// Here success is reported too, as information with the feed's path as detail, because the user
// has to learn where the feed is. The failures share the title Feed not started, whatever their
// kind, where Add and Undo say Open failed. In alreadyStarted the path before the colon is that of
// the feed, not of the page.
INSTANTIATE_TEST_SUITE_P(
    StartFeed, OutcomeMessages,
    testing::Values(
        MessageCase{"started", Operation::StartFeed, atTheFeed(Kind::Done, "/docs/Briefs.atom"),
                    information("Feed started",
                                "Each brief added from now on goes into the feed beside the "
                                "page, and feed readers find it from the page.",
                                "/docs/Briefs.atom")},
        MessageCase{
            "alreadyStarted", Operation::StartFeed,
            atTheFeed(Kind::AlreadyStarted, "/docs/Briefs.atom"),
            warning("Feed not started", "/docs/Briefs.atom: a file of that name is there already")},
        MessageCase{"refused", Operation::StartFeed, ended(Kind::Refused, "Is a directory"),
                    warning("Feed not started", "The document is not one an Add can keep whole.",
                            "/docs/Briefs.htm: Is a directory")},
        MessageCase{"busyFromTessarilAdd",
                    Operation::StartFeed,
                    ended(Kind::Busy),
                    warning("Feed not started", "Failed to open output file for writing.",
                            "/docs/Briefs.htm: it is in use by another copy of Tessaril"),
                    {FrontEnd::CommandLine}},
        MessageCase{
            "busyInTheWindow",
            Operation::StartFeed,
            ended(Kind::Busy),
            warning("Feed not started", "The document is in use by another copy of Tessaril.",
                    "/docs/Briefs.htm"),
            {FrontEnd::Window}},
        MessageCase{"openFailed", Operation::StartFeed,
                    ended(Kind::OpenFailed, "Permission denied"),
                    warning("Feed not started", "Failed to open output file for writing.",
                            "/docs/Briefs.htm: Permission denied")},
        MessageCase{"writeFailed", Operation::StartFeed, ended(Kind::WriteFailed, kFeedNoSpace),
                    warning("Feed not started", kFeedNoSpace)}),
    test::caseName);

// A page that was started needs no words. The failures share one title, as with Start Feed, and a
// refusal has its own fixed text: a new page does not replace what is there, be it just a symbolic
// link.
INSTANTIATE_TEST_SUITE_P(
    NewPage, OutcomeMessages,
    testing::Values(
        MessageCase{"started", Operation::NewPage, ended(Kind::Done), std::nullopt},
        MessageCase{"refused", Operation::NewPage,
                    ended(Kind::Refused, "a symbolic link is there already"),
                    warning("Page not started", "A new page is started only where no file is.",
                            "/docs/Briefs.htm: a symbolic link is there already")},
        MessageCase{"openFailed", Operation::NewPage, ended(Kind::OpenFailed, "Permission denied"),
                    warning("Page not started", "Failed to open output file for writing.",
                            "/docs/Briefs.htm: Permission denied")},
        MessageCase{"writeFailed", Operation::NewPage, ended(Kind::WriteFailed, kNoSpace),
                    warning("Page not started", kNoSpace)}),
    test::caseName);

// A reason names the file only where the path stands in it as a path, as
// system errors put it; else the file is named before the reason.
struct AboutFileCase {
    const char* name;
    // The path as the caller gives it, which may be relative or as short as one letter.
    std::string path;
    std::string reason;
    // Equal to the reason when that names the file already, else the path, a colon, a space and
    // the reason.
    std::string says;
};

void PrintTo(const AboutFileCase& row, std::ostream* out) {
    *out << row.name;
}

class AboutFile : public testing::TestWithParam<AboutFileCase> {};

// Calls aboutFile directly, with paths that the message rows above do not reach.
TEST_P(AboutFile, namesTheFileOnce) {
    EXPECT_EQ(aboutFile(GetParam().path, GetParam().reason), GetParam().says);
}

// Finding the path somewhere in the reason is not enough. The d in folder is part of a word,
// /docs/Briefs.htm goes on as .lock, and Briefs.htm is the end of a longer path, so these three
// get the prefix. In Cannot open the folder of d: the first match is inside folder and fails, but
// the later one stands alone, so a search must go on past a bad match. A path may hold spaces
// itself, as my briefs.htm does, so cutting the reason into words would miss it.
INSTANTIATE_TEST_SUITE_P(
    Reasons, AboutFile,
    testing::Values(
        AboutFileCase{"namingNoFile", "/docs/Briefs.htm", "Is a directory",
                      "/docs/Briefs.htm: Is a directory"},
        AboutFileCase{"whoseWordsHoldTheName", "d", "not a regular file but a folder",
                      "d: not a regular file but a folder"},
        AboutFileCase{"namingALongerPathThatStartsWithIt", "/docs/Briefs.htm",
                      "Cannot open /docs/Briefs.htm.lock: Permission denied",
                      "/docs/Briefs.htm: Cannot open /docs/Briefs.htm.lock: Permission denied"},
        AboutFileCase{"namingAPathThatEndsWithIt", "Briefs.htm",
                      "Cannot open /docs/Briefs.htm: Permission denied",
                      "Briefs.htm: Cannot open /docs/Briefs.htm: Permission denied"},
        AboutFileCase{"namingItAfterAVerb", "/docs/Briefs.htm",
                      "Cannot open /docs/Briefs.htm: Permission denied",
                      "Cannot open /docs/Briefs.htm: Permission denied"},
        AboutFileCase{"namingItFirst", "/docs/Briefs.htm", "/docs/Briefs.htm: Is a directory",
                      "/docs/Briefs.htm: Is a directory"},
        AboutFileCase{"namingItBeforeAWord", "/docs/Briefs.atom",
                      "/docs/Briefs.atom is not a feed that Tessaril keeps: no id",
                      "/docs/Briefs.atom is not a feed that Tessaril keeps: no id"},
        AboutFileCase{"namingItLast", "Tessaril", "it is in use by another copy of Tessaril",
                      "it is in use by another copy of Tessaril"},
        AboutFileCase{"namingAShortNameAfterWordsThatHoldIt", "d",
                      "Cannot open the folder of d: Permission denied",
                      "Cannot open the folder of d: Permission denied"},
        AboutFileCase{"namingAPathWithASpace", "my briefs.htm",
                      "Cannot open my briefs.htm: Permission denied",
                      "Cannot open my briefs.htm: Permission denied"}),
    test::caseName);

}  // namespace
}  // namespace tessaril
