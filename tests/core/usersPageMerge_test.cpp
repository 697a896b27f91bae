// A page of the user's own through the merge: every byte of it kept, in
// order, through many Adds and an Undo on disk; its line ends, whichever they
// are; and the places where the charset line and the feed's link go, or do not.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/DocumentStore.h"
#include "core/addBrief.h"
#include "core/mergeBrief.h"
#include "core/startFeed.h"
#include "core/undoLastAdd.h"
#include "store/FileDocumentStore.h"
#include "support/CaseName.h"
#include "support/Files.h"
#include "support/MemoryDocument.h"
#include "support/TemporaryFolder.h"

namespace tessaril {
namespace {

const Brief kBrief{"H", "B", "S"};

// The lines of `bytes`, each with its line end.
std::vector<std::string> linesWithTheirEnds(std::string_view bytes) {
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const std::size_t end = std::min(bytes.find('\n'), bytes.size() - 1) + 1;
        lines.emplace_back(bytes.substr(0, end));
        bytes.remove_prefix(end);
    }
    return lines;
}

std::size_t occurrences(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

Brief numbered(int index) {
    const std::string number = std::to_string(index);
    return {"Brief " + number + " \xE2\x80\x93 caf\xC3\xA9", index % 2 == 0 ? "" : "By Ann",
            "First paragraph " + number + ".\r\n\r\nSecond <em>one</em>."};
}

TEST(UsersPage, keepsEveryLineInOrderThroughTwentyAddsAndAnUndo) {
    test::TemporaryFolder folder;
    const std::string page = folder.file("Harbour.htm");
    const std::string original =
        test::readBytes(test::dataFile("merge/usersPageGetsTheBriefAtItsMarkerLines.in.htm"));
    test::writeBytes(page, original);
    FileDocumentStore store;
    ASSERT_EQ(startFeed(page, store).kind, Outcome::Kind::Done);
    std::string beforeTheLastAdd;
    for (int index = 1; index <= 20; ++index) {
        beforeTheLastAdd = test::readBytes(page);
        const Outcome outcome = addBrief(numbered(index), page, store);
        ASSERT_EQ(outcome.kind, Outcome::Kind::Done) << index << ": " << outcome.reason;
        ASSERT_EQ(outcome.feedProblem, "") << index;
    }
    const std::string added = test::readBytes(page);

    // Each line as it was, but for the marker lines' numbers.
    std::size_t at = 0;
    for (std::string line : linesWithTheirEnds(original)) {
        const std::size_t number = line.find("<!-- 000 ");
        if (number != std::string::npos) {
            line.replace(number, 8, "<!-- 020");
        }
        const std::size_t found = added.find(line, at);
        ASSERT_NE(found, std::string::npos) << "not found in its place: " << line;
        at = found + line.size();
    }
    EXPECT_EQ(occurrences(added, "<li><a href=\"#B"), 20u);
    EXPECT_EQ(occurrences(added, "<article id=\"B"), 20u);
    EXPECT_EQ(occurrences(added, "application/atom+xml"), 1u);
    EXPECT_EQ(occurrences(added, "<meta charset"), 1u);
    EXPECT_EQ(occurrences(added, "</body>"), 1u);
    EXPECT_EQ(occurrences(added, "\r\n"), occurrences(added, "\n"));
    EXPECT_NE(added.find("<li><a href=\"#B020\">Brief 20 \xE2\x80\x93 caf\xC3\xA9</a></li>\r\n"
                         "    <!-- 020 DO NOT EDIT THIS LINE! -->\r\n"),
              std::string::npos);
    // The feed's link, on a line of its own before the head's end.
    EXPECT_NE(added.find("</style>\r\n<link rel=\"alternate\" type=\"application/atom+xml\" "
                         "href=\"Harbour.atom\">\r\n</head>\r\n"),
              std::string::npos);

    const Outcome undone = undoLastAdd(page, store);
    ASSERT_EQ(undone.kind, Outcome::Kind::Done) << undone.reason;
    EXPECT_TRUE(test::sameBytes(test::readBytes(page), beforeTheLastAdd));
}

// On disk, where the merge can tell a line end of LF from one of CR LF.
TEST(UsersPage, keepsItsOwnLineEnds) {
    test::TemporaryFolder folder;
    const std::string page = folder.file("Briefs.htm");
    test::writeBytes(page,
                     "<!DOCTYPE html>\n<title>T</title>\r\n<ul>\n"
                     "<!-- 004 DO NOT EDIT THIS LINE! -->\n</ul>\r\n"
                     "<!-- 004 DO NOT EDIT THIS LINE! -->\r\n<p>lone\rreturn</p>");
    FileDocumentStore store;
    ASSERT_EQ(addBrief(kBrief, page, store).kind, Outcome::Kind::Done);
    // Each brief's line in the line end of the marker line it goes before.
    EXPECT_TRUE(test::sameBytes(test::readBytes(page),
                                "<!DOCTYPE html>\n<title>T</title>\r\n<ul>\n"
                                "<li><a href=\"#B005\">H</a></li>\n"
                                "<!-- 005 DO NOT EDIT THIS LINE! -->\n</ul>\r\n"
                                "<article id=\"B005\">\r\n<h2>H</h2>\r\n"
                                "<p class=\"byline\">B</p>\r\n<p>S</p>\r\n</article>\r\n"
                                "<!-- 005 DO NOT EDIT THIS LINE! -->\r\n<p>lone\rreturn</p>"));
}

struct PageCase {
    const char* name;
    std::string page;    // in memory: "\n" ends a line
    std::string merged;  // what the merge makes of it, with the feed's link "f.xml"
};

void PrintTo(const PageCase& row, std::ostream* out) {
    *out << row.name;
}

class UsersPageHead : public testing::TestWithParam<PageCase> {};

TEST_P(UsersPageHead, getsTheCharsetLineAndTheFeedsLinkOnlyWhereTheyBelong) {
    for (const std::size_t pieceSize : {1U, 5U, 4096U}) {
        StringLineSource source(GetParam().page, pieceSize);
        StringSink sink;
        (void)mergeBrief(source, sink, kBrief, "f.xml");
        EXPECT_TRUE(test::sameBytes(sink.text(), GetParam().merged)) << pieceSize;
    }
}

const std::string kMarkers =
    "<!-- 001 DO NOT EDIT THIS LINE! -->\n<!-- 001 DO NOT EDIT THIS LINE! -->\n";
const std::string kBriefAtTheMarkers =
    "<p><a href=\"#B002\">H</a></p>\n<!-- 002 DO NOT EDIT THIS LINE! -->\n"
    "<article id=\"B002\">\n<h2>H</h2>\n<p class=\"byline\">B</p>\n<p>S</p>\n</article>\n"
    "<!-- 002 DO NOT EDIT THIS LINE! -->\n";
const std::string kFeedLink =
    "<link rel=\"alternate\" type=\"application/atom+xml\" href=\"f.xml\">";
const std::string kCharsetLine = "<meta charset=\"utf-8\">\n";
// Brings the head line's end past the first kilobyte.
const std::string kLongTitle = "<title>" + std::string(1000, 't') + "</title>\n";

INSTANTIATE_TEST_SUITE_P(
    Pages, UsersPageHead,
    testing::Values(
        PageCase{"headEndOnALineOfItsOwn",
                 "<!DOCTYPE html>\n<head>\n<title>T</title>\n  </head>\n" + kMarkers,
                 "<!DOCTYPE html>\n<head>\n" + kCharsetLine + "<title>T</title>\n" + kFeedLink +
                     "\n  </head>\n" + kBriefAtTheMarkers},
        PageCase{"headEndWithinALine",
                 "<!DOCTYPE html>\n<head>\n<style>p{}</style></head><body>\n" + kMarkers,
                 "<!DOCTYPE html>\n<head>\n" + kCharsetLine + "<style>p{}</style>" + kFeedLink +
                     "</head><body>\n" + kBriefAtTheMarkers},
        // Where the head ends is not guessed: a link outside it is an error.
        PageCase{"noHeadEnd", "<!DOCTYPE html>\n<title>T</title>\n" + kMarkers,
                 "<!DOCTYPE html>\n<title>T</title>\n" + kBriefAtTheMarkers},
        PageCase{"headEndAfterTheMarkers", "<!DOCTYPE html>\n<head>\n" + kMarkers + "</head>\n",
                 "<!DOCTYPE html>\n<head>\n" + kCharsetLine + kBriefAtTheMarkers + "</head>\n"},
        PageCase{"feedLinkOfItsOwn",
                 "<!DOCTYPE html>\n<head>\n<link rel=alternate type=application/atom+xml "
                 "href=news.xml>\n</head>\n" +
                     kMarkers,
                 "<!DOCTYPE html>\n<head>\n" + kCharsetLine +
                     "<link rel=alternate type=application/atom+xml href=news.xml>\n</head>\n" +
                     kBriefAtTheMarkers},
        PageCase{"feedLinkOfAnEarlierAdd",
                 "<!DOCTYPE html>\n<head>\n" + kFeedLink + "\n</head>\n" + kMarkers,
                 "<!DOCTYPE html>\n<head>\n" + kCharsetLine + kFeedLink + "\n</head>\n" +
                     kBriefAtTheMarkers},
        PageCase{"charsetDeclared",
                 "<!DOCTYPE html>\n<head>\n<meta charset=\"utf-8\">\n</head>\n" + kMarkers,
                 "<!DOCTYPE html>\n<head>\n<meta charset=\"utf-8\">\n" + kFeedLink + "\n</head>\n" +
                     kBriefAtTheMarkers},
        PageCase{"headOpenedWithMoreOnItsLine",
                 "<!DOCTYPE html>\n<head><title>T</title>\n</head>\n" + kMarkers,
                 "<!DOCTYPE html>\n<head><title>T</title>\n" + kFeedLink + "\n</head>\n" +
                     kBriefAtTheMarkers},
        PageCase{"headLinePastTheFirstKilobyte",
                 "<!DOCTYPE html>\n" + kLongTitle + "<head>\n</head>\n" + kMarkers,
                 "<!DOCTYPE html>\n" + kLongTitle + "<head>\n" + kFeedLink + "\n</head>\n" +
                     kBriefAtTheMarkers},
        PageCase{"notUtf8Later",
                 "<!DOCTYPE html>\n<head>\n</head>\n" + kMarkers + "<p>caf\xE9</p>\n",
                 "<!DOCTYPE html>\n<head>\n" + kFeedLink + "\n</head>\n" + kBriefAtTheMarkers +
                     "<p>caf\xE9</p>\n"}),
    test::caseName);

struct RefusedCase {
    const char* name;
    std::string page;
};

void PrintTo(const RefusedCase& row, std::ostream* out) {
    *out << row.name;
}

class RefusedUsersPages : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedUsersPages, areRefusedWithNothingWritten) {
    StringLineSource source(GetParam().page, 3);
    StringSink sink;
    EXPECT_THROW((void)mergeBrief(source, sink, kBrief), DocumentRefused);
    EXPECT_EQ(sink.text(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Pages, RefusedUsersPages,
    testing::Values(RefusedCase{"noMarkerLines", "<!DOCTYPE html>\n<p>Hello</p>\n"},
                    RefusedCase{"oneMarkerLine",
                                "<!DOCTYPE html>\n<!-- 001 DO NOT EDIT THIS LINE! -->\n"},
                    // Ordinary comments are the user's, not marker lines as in the
                    // program's own shape.
                    RefusedCase{"commentsThatLookLikeMarkerLines",
                                "<!DOCTYPE html>\n<!-- 2024 redesign -->\n<!--x7\n"},
                    RefusedCase{"markerLineWithTextAfterIt",
                                "<!DOCTYPE html>\n<!-- 001 DO NOT EDIT THIS LINE! --> x\n"
                                "<!-- 001 DO NOT EDIT THIS LINE! -->\n"}),
    test::caseName);

}  // namespace
}  // namespace tessaril
