#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/DocumentStore.h"
#include "core/mergeBrief.h"
#include "support/CaseName.h"
#include "support/Files.h"
#include "support/MemoryDocument.h"
#include "support/MergedInMemory.h"

namespace tessaril {
namespace {

using test::markerLine;

constexpr std::string_view kHeadWithCharsetLine =
    "<link rel>\n<meta charset=\"utf-8\">\n<body>\n\n";
constexpr std::string_view kHeadWithoutCharsetLine = "<link rel>\n<body>\n\n";

const std::string kMarkers = markerLine("004") + "\n" + markerLine("004") + "\n";
// A page that an Add wrote with the charset line.
const std::string kWithCharsetLine = std::string(kHeadWithCharsetLine) + kMarkers + "</body>";

// What the merge puts in place of kMarkers: the new brief, numbered 005.
std::string briefAtTheMarkers(const Brief& brief) {
    const std::string marker = markerLine("005") + "\n";
    return "\n<a href=\"#B005\">" + brief.headline + "</a><br>\n" + marker +
           "<hr>\n\n<a name=\"B005\"></a>\n<h1>" + brief.headline + "</h1>\n<h3>" + brief.byline +
           "</h3>\n\n<blockquote>" + brief.story + "</blockquote>\n\n" + marker;
}

// The same in a page of the user's own, where the marker lines stand in no list.
std::string articleAtTheMarkers(const Brief& brief) {
    const std::string marker = markerLine("005") + "\n";
    return "<p><a href=\"#B005\">" + brief.headline + "</a></p>\n" + marker +
           "<article id=\"B005\">\n<h2>" + brief.headline + "</h2>\n<p class=\"byline\">" +
           brief.byline + "</p>\n<p>" + brief.story + "</p>\n</article>\n" + marker;
}

// Collects the new document and counts how often the merge starts it over.
class CountedStartsOver : public StringSink {
public:
    void startOver() override {
        ++startsOver_;
        StringSink::startOver();
    }
    [[nodiscard]] int startsOver() const { return startsOver_; }

private:
    int startsOver_ = 0;
};

// Counts how often the merge goes back to the document's start.
class CountedRewinds : public StringLineSource {
public:
    using StringLineSource::StringLineSource;
    void rewind() override {
        ++rewinds_;
        StringLineSource::rewind();
    }
    [[nodiscard]] int rewinds() const { return rewinds_; }

private:
    int rewinds_ = 0;
};

struct HeadCase {
    const char* name;
    std::string document;
    Brief brief;
    std::string merged;  // the new document
    bool guessedWrong;   // the head that the old document's first lines promise is not the one
};

void PrintTo(const HeadCase& row, std::ostream* out) {
    *out << row.name;
}

const Brief kBrief{"H", "B", "S"};
const Brief kNotUtf8{"H\xE9", "B", "S"};
const Brief kDeclaresACharset{"H", "B", "<meta charset=latin1>"};
const Brief kTypedInUtf8{"Caf\xC3\xA9", "B", "S"};
const Brief kWithReferences{"Caf&#233;", "B", "S"};
const std::string kUsersHead = "<!DOCTYPE html>\n<head>\n</head>\n";
const std::string kUsersHeadWithCharsetLine =
    "<!DOCTYPE html>\n<head>\n<meta charset=\"utf-8\">\n</head>\n";

class MergeOnGuess : public testing::TestWithParam<HeadCase> {};

// Written on a guess of the head, the new document is the right one: a wrong
// guess starts it over and reads the old document a second time, and only
// then. The old document is read once after its head was looked at.
TEST_P(MergeOnGuess, startsOverAndRereadsOnlyForAWrongGuess) {
    const HeadCase& row = GetParam();
    for (const std::size_t pieceSize : {std::size_t{1}, std::size_t{5}, std::size_t{4096}}) {
        CountedRewinds source(row.document, pieceSize);
        CountedStartsOver sink;
        EXPECT_EQ(mergeBrief(source, sink, row.brief), row.document.empty() ? "000" : "005")
            << pieceSize;
        EXPECT_TRUE(test::sameBytes(sink.text(), row.merged)) << pieceSize;
        EXPECT_EQ(sink.startsOver(), row.guessedWrong ? 1 : 0) << pieceSize;
        EXPECT_EQ(source.rewinds(), row.guessedWrong ? 2 : 1) << pieceSize;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Heads, MergeOnGuess,
    testing::Values(
        HeadCase{"keptCharsetLine", kWithCharsetLine, kBrief,
                 std::string(kHeadWithCharsetLine) + "\n" + briefAtTheMarkers(kBrief) + "</body>",
                 false},
        HeadCase{
            "charsetLineLostToABriefNotUtf8", kWithCharsetLine, kNotUtf8,
            std::string(kHeadWithoutCharsetLine) + "\n" + briefAtTheMarkers(kNotUtf8) + "</body>",
            true},
        HeadCase{"charsetLineLostToABriefThatDeclaresOne", kWithCharsetLine, kDeclaresACharset,
                 std::string(kHeadWithoutCharsetLine) + "\n" +
                     briefAtTheMarkers(kDeclaresACharset) + "</body>",
                 true},
        HeadCase{"keptWithoutCharsetLine", "<link rel>\n<body>\n\nCaf\xE9\n" + kMarkers + "</body>",
                 kBrief,
                 std::string(kHeadWithoutCharsetLine) + "\nCaf\xE9" + briefAtTheMarkers(kBrief) +
                     "</body>",
                 false},
        HeadCase{"charsetLineGainedOnceNothingStandsInItsWay",
                 "<link rel>\n<body>\n\n" + kMarkers + "</body>", kBrief,
                 std::string(kHeadWithCharsetLine) + "\n" + briefAtTheMarkers(kBrief) + "</body>",
                 true},
        // Its "</html>" is a foot line, which the merge writes itself.
        HeadCase{"pageMadeByHand", "<html>\n<p>Hello</p>\n" + kMarkers + "</html>", kBrief,
                 std::string(kHeadWithCharsetLine) + "<html><p>Hello</p>" +
                     briefAtTheMarkers(kBrief) + "</body>",
                 false},
        HeadCase{"pageMadeByHandThatDeclaresItsCharset",
                 "<html>\n<meta charset=\"latin1\">\n" + kMarkers + "</html>", kBrief,
                 std::string(kHeadWithoutCharsetLine) + "<html><meta charset=\"latin1\">" +
                     briefAtTheMarkers(kBrief) + "</body>",
                 true},
        // The typed text's form: the one for a page that reads as UTF-8 as
        // long as it does, started over for one that turns out not to.
        HeadCase{"typedTextAsReferencesFromTheStart",
                 "<link rel>\n<body>\n\nCaf\xE9\n" + kMarkers + "</body>", kTypedInUtf8,
                 std::string(kHeadWithoutCharsetLine) + "\nCaf\xE9" +
                     briefAtTheMarkers(kWithReferences) + "</body>",
                 false},
        HeadCase{"typedTextAsReferencesOnceThePageTurnsOutNotUtf8",
                 "<link rel>\n<body>\n\n" + kMarkers + "Caf\xE9\n</body>", kTypedInUtf8,
                 std::string(kHeadWithoutCharsetLine) + "\n" + briefAtTheMarkers(kWithReferences) +
                     "Caf\xE9</body>",
                 true},
        HeadCase{"asciiTextTheSameInEitherForm",
                 "<link rel>\n<body>\n\n" + kMarkers + "Caf\xE9\n</body>", kBrief,
                 std::string(kHeadWithoutCharsetLine) + "\n" + briefAtTheMarkers(kBrief) +
                     "Caf\xE9</body>",
                 false},
        // A page of the user's own: its first kilobyte is looked at.
        HeadCase{"usersPageGetsTheCharsetLine", kUsersHead + kMarkers, kBrief,
                 kUsersHeadWithCharsetLine + articleAtTheMarkers(kBrief), false},
        HeadCase{"usersPageThatDeclaresItsCharset",
                 "<!DOCTYPE html>\n<head>\n<meta charset=\"utf-8\">\n</head>\n" + kMarkers,
                 kTypedInUtf8,
                 "<!DOCTYPE html>\n<head>\n<meta charset=\"utf-8\">\n</head>\n" +
                     articleAtTheMarkers(kTypedInUtf8),
                 false},
        HeadCase{
            "usersPageNotUtf8PastItsFirstKilobyte",
            kUsersHead + kMarkers + std::string(2000, 'x') + "\xE9\n", kTypedInUtf8,
            kUsersHead + articleAtTheMarkers(kWithReferences) + std::string(2000, 'x') + "\xE9\n",
            true},
        HeadCase{"emptyDocument", "", kBrief,
                 std::string(kHeadWithCharsetLine) + "<a href=\"#B000\">H</a><br>\n\n" +
                     markerLine("000") + "\n\n<a name=\"B000\"></a>\n\n<h1>H</h1>\n<h3>B</h3>\n\n" +
                     "<blockquote>S</blockquote>\n\n\n\n" + markerLine("000") + "\n</body>",
                 false}),
    test::caseName);

// A document refused after part of the new one was written on the guess
// leaves nothing written.
TEST(MergeOnGuess, leavesNothingWrittenForADocumentRefusedLate) {
    const std::string document = "<link rel>\n<meta charset=\"utf-8\">\n<body>\n\n" +
                                 std::string(10'000, 'x') + "\n" + markerLine("004") +
                                 "\n</body> the page's last words";
    StringLineSource source(document, 100);
    StringSink sink;
    EXPECT_THROW(mergeBrief(source, sink, {"H", "B", "S"}), DocumentRefused);
    EXPECT_EQ(sink.text(), "");
}

}  // namespace
}  // namespace tessaril
