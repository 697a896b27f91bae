#include <gtest/gtest.h>

#include <string>

#include "core/DocumentStore.h"
#include "core/MemoryDocument.h"
#include "core/mergeBrief.h"
#include "support/CaseName.h"
#include "support/Files.h"
#include "support/MergedInMemory.h"

namespace tessaril {
namespace {

using test::markerLine;

const std::string kMarkers = markerLine("004") + "\n" + markerLine("004") + "\n";
// A page that an Add wrote with the charset line.
const std::string kWithCharsetLine =
    "<link rel>\n<meta charset=\"utf-8\">\n<body>\n\n" + kMarkers + "</body>";

// Collects the new document but cannot start over, so the merge decides the
// head before it writes anything.
class OnceOnlySink : public DocumentSink {
public:
    void insert(std::string_view text) override { text_.append(text); }
    void carryOver(std::string_view bytes, std::uint64_t) override { text_.append(bytes); }
    [[nodiscard]] const std::string& text() const { return text_; }

private:
    std::string text_;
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
    int rewinds;  // one after looking at the head, one more for a wrong guess
};

void PrintTo(const HeadCase& row, std::ostream* out) {
    *out << row.name;
}

class MergeOnGuess : public testing::TestWithParam<HeadCase> {};

// Written on a guess of the head, and again when the guess was wrong, the new
// document is the one that a merge deciding first writes; the old document is
// read a second time only for a wrong guess.
TEST_P(MergeOnGuess, writesWhatDecidingFirstWritesAndRereadsOnlyForAWrongGuess) {
    const HeadCase& row = GetParam();
    StringLineSource decidingSource(row.document);
    OnceOnlySink decidedFirst;
    const std::string decidedNumber = mergeBrief(decidingSource, decidedFirst, row.brief);
    for (const std::size_t pieceSize : {std::size_t{1}, std::size_t{5}, std::size_t{4096}}) {
        CountedRewinds source(row.document, pieceSize);
        StringSink guessed;
        EXPECT_EQ(mergeBrief(source, guessed, row.brief), decidedNumber) << pieceSize;
        EXPECT_TRUE(test::sameBytes(guessed.text(), decidedFirst.text())) << pieceSize;
        EXPECT_EQ(source.rewinds(), row.rewinds) << pieceSize;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Heads, MergeOnGuess,
    testing::Values(
        HeadCase{"keptCharsetLine", kWithCharsetLine, {"H", "B", "S"}, 1},
        HeadCase{"charsetLineLostToABriefNotUtf8", kWithCharsetLine, {"H\xE9", "B", "S"}, 2},
        HeadCase{"charsetLineLostToABriefThatDeclaresOne",
                 kWithCharsetLine,
                 {"H", "B", "<meta charset=latin1>"},
                 2},
        HeadCase{"keptWithoutCharsetLine",
                 "<link rel>\n<body>\n\nCaf\xE9\n" + kMarkers + "</body>",
                 {"H", "B", "S"},
                 1},
        HeadCase{"charsetLineGainedOnceNothingStandsInItsWay",
                 "<link rel>\n<body>\n\n" + kMarkers + "</body>",
                 {"H", "B", "S"},
                 2},
        HeadCase{
            "pageMadeByHand", "<html>\n<p>Hello</p>\n" + kMarkers + "</html>", {"H", "B", "S"}, 1},
        HeadCase{"pageMadeByHandThatDeclaresItsCharset",
                 "<html>\n<meta charset=\"latin1\">\n" + kMarkers + "</html>",
                 {"H", "B", "S"},
                 2},
        HeadCase{"emptyDocument", "", {"H", "B", "S"}, 1}),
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
