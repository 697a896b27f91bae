/*
 * Feeds documents and a brief to mergeBrief and compares what reaches the sink. A table of marker
 * lines fixes how the next number is found, random bytes check that a merge either gives head and
 * foot or refuses with the sink empty, and a table of refused documents repeats the refusal at
 * several piece sizes. BufferedSink lets the merge write straight into the sink's free space,
 * through room and carriedOverInRoom, which must give the same bytes as the in-memory merge used
 * for comparison.
 */
#include "core/mergeBrief.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
#include <vector>

#include "core/DocumentStore.h"
#include "support/CaseName.h"
#include "support/Files.h"
#include "support/MemoryDocument.h"
#include "support/MergedInMemory.h"

namespace tessaril {
namespace {

using test::markerLine;

constexpr std::string_view kHead = "<link rel>\n<meta charset=\"utf-8\">\n<body>\n\n";
constexpr std::string_view kHeadWithoutCharsetLine = "<link rel>\n<body>\n\n";
const Brief kBrief{"H", "B", "S"};

struct NumberCase {
    const char* name;
    std::string line;
    std::string next;
};

void PrintTo(const NumberCase& row, std::ostream* out) {
    *out << row.name;
}

class MarkerNumbers : public testing::TestWithParam<NumberCase> {};

// Both marker lines of the row, each renumbered from its own digits.
TEST_P(MarkerNumbers, advanceFromTheMarkerLinesOwnDigits) {
    const std::string& next = GetParam().next;
    const std::string expected = std::string(kHead) + "\n<a href=\"#B" + next + "\">H</a><br>\n" +
                                 markerLine(next) + "\n<hr>\n\n<a name=\"B" + next + "\"></a>\n" +
                                 "<h1>H</h1>\n<h3>B</h3>\n\n<blockquote>S</blockquote>\n\n" +
                                 markerLine(next) + "\n</body>";
    const std::string document = GetParam().line + "\n" + GetParam().line;
    EXPECT_TRUE(test::sameBytes(test::mergedInMemory(document, kBrief), expected));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MarkerNumbers,
    testing::Values(NumberCase{"written", markerLine("007"), "008"},
                    NumberCase{"indexFourNotExamined", "<!--x7", "008"},
                    NumberCase{"oneDigit", "<!-- 7", "008"},
                    NumberCase{"digitThenLetters", "<!-- 5ab", "006"},
                    NumberCase{"nine", markerLine("009"), "010"},
                    NumberCase{"ninetyNine", markerLine("099"), "100"},
                    NumberCase{"lastThreeDigits", markerLine("998"), "999"},
                    NumberCase{"pastNineHundredNinetyNine", markerLine("999"), "1000"},
                    NumberCase{"fourDigitsInWrittenForm", markerLine("1000"), "1001"},
                    NumberCase{"longNumberInWrittenForm", markerLine("99999999999999999999"),
                               "100000000000000000000"},
                    NumberCase{"fourDigitsOtherwiseReadAsThree", "<!-- 1000 years", "101"},
                    NumberCase{"yearComment", "<!-- 2000", "201"}),
    test::caseName);

// Any bytes at all: long lines, no final line end, CR-only line ends, stray
// markers. The merge must always give a document with its head and foot; the
// charset line comes and goes with the bytes.
TEST(mergeBrief, survivesRandomDocuments) {
    // The fixed seed makes a failing round come back on the next run with the same standard
    // library.
    std::mt19937 random(20261222);
    // The length is given because the third character is a NUL, which would otherwise end the
    // string; it has to follow any change to the characters.
    const std::string alphabet("\n\r\0<!-- 0123456789abody/link>", 29);
    for (int round = 0; round < 2000; ++round) {
        std::string document;
        const auto length =
            std::uniform_int_distribution<int>(0, round % 10 == 0 ? 100000 : 300)(random);
        for (int i = 0; i < length; ++i) {
            document += random() % 4 == 0 ? static_cast<char>(random())
                                          : alphabet[random() % alphabet.size()];
        }
        // The brief is cut from the document's own bytes, so it can hold stray markers and broken
        // characters too. The min is needed because substr throws when its start lies past the
        // end, as 20 would in a shorter document.
        const Brief brief{document.substr(0, 20), "",
                          document.substr(std::min<std::size_t>(20, document.size()), 50)};
        StringLineSource source(document);
        StringSink sink;
        try {
            mergeBrief(source, sink, brief);
        } catch (const DocumentRefused&) {
            ASSERT_EQ(sink.text(), "")
                << "a refused document gets nothing written, round " << round;
            continue;
        }
        const std::string& result = sink.text();
        ASSERT_TRUE(result.starts_with(kHead) || result.starts_with(kHeadWithoutCharsetLine))
            << round;
        ASSERT_TRUE(result.ends_with("</body>")) << round;
    }
}

// A sink that, as a file's write buffer does, takes everything through a
// buffer of `size` bytes and offers the merge its free end to write into.
class BufferedSink : public DocumentSink {
public:
    // The size must be above zero, or room would stay empty and carryOver would never end.
    explicit BufferedSink(std::size_t size) : buffer_(size) {}

    void insert(std::string_view text) override { carryOver(text); }
    void carryOver(std::string_view bytes) override {
        // Each pass fills what is left of the buffer: with an empty buffer of 600, 1000 bytes go
        // as 600, which move on to text_, and 400, which stay. The loop ends because
        // carriedOverInRoom empties a full buffer at once, so there is room on every pass.
        while (!bytes.empty()) {
            const std::size_t taken = std::min(bytes.size(), room().size());
            std::copy_n(bytes.begin(), taken, room().begin());
            carriedOverInRoom(taken);
            bytes.remove_prefix(taken);
        }
    }
    std::span<char> room() override { return std::span(buffer_).subspan(filled_); }
    void carriedOverInRoom(std::size_t bytes) override {
        EXPECT_LE(bytes, room().size());
        filled_ += bytes;
        if (filled_ == buffer_.size()) {
            text_.append(buffer_.data(), filled_);
            filled_ = 0;
        }
    }
    void startOver() override {
        text_.clear();
        filled_ = 0;
    }
    // A part-filled buffer has not reached text_ yet, so its bytes are added here.
    [[nodiscard]] std::string text() const { return text_ + std::string(buffer_.data(), filled_); }

private:
    std::vector<char> buffer_;
    std::size_t filled_ = 0;
    std::string text_;
};

// Lines joined in the sink's own buffer, its room short or long wherever a
// run stops, make the document that copying them there makes.
TEST(mergeBrief, writesIntoTheSinksRoomAsCopyingThereWould) {
    std::mt19937 random(20261226);
    std::string document(kHead);
    document += markerLine("000") + "\n" + markerLine("000") + "\n";
    for (int line = 0; document.size() < (300 << 10); ++line) {
        const auto length =
            std::uniform_int_distribution<int>(0, line % 50 == 0 ? 900 : 200)(random);
        // The lines end in a blank line, a word or a closing tag, which bears on whether the next
        // one may be joined on. Every fiftieth can have up to 900 letters.
        document += line % 7 == 0 ? "<h2>" : "<p>";
        document.append(static_cast<std::size_t>(length), static_cast<char>('a' + line % 26));
        document += line % 5 == 0 ? "\n\n" : line % 3 == 0 ? " x\n" : "</p>\n";
    }
    document += "</body>\n";
    const std::string copied = test::mergedInMemory(document, kBrief);
    // 600 bytes are fewer than the longest lines can have, 1500 hold any one line, and 128 KiB
    // take many lines but less than half the document, so that buffer too is emptied on the way.
    for (const std::size_t size : {std::size_t{600}, std::size_t{1500}, std::size_t{128} << 10}) {
        SCOPED_TRACE(size);
        StringLineSource source(document);
        BufferedSink sink(size);
        (void)mergeBrief(source, sink, kBrief);
        EXPECT_TRUE(test::sameBytes(sink.text(), copied));
    }
}

struct RefusedCase {
    const char* name;
    std::string document;
};

void PrintTo(const RefusedCase& row, std::ostream* out) {
    *out << row.name;
}

class RefusedDocuments : public testing::TestWithParam<RefusedCase> {};

// Whole lines and pieces: refused before anything is written either way.
TEST_P(RefusedDocuments, areRefusedWithNothingWritten) {
    for (const std::size_t pieceSize : {1U, 7U, 1000U}) {
        StringLineSource source(GetParam().document, pieceSize);
        StringSink sink;
        EXPECT_THROW(mergeBrief(source, sink, kBrief), DocumentRefused) << pieceSize;
        EXPECT_EQ(sink.text(), "");
    }
}

// A merge needs two lines that begin with a marker. Only a line feed ends a line here, so the row
// with lone carriage returns is one long line, and a marker behind the body tag does not count.
// The remaining rows are refused because dropping the head or foot line would take text with it or
// leave part of a tag behind.
INSTANTIATE_TEST_SUITE_P(
    Documents, RefusedDocuments,
    testing::Values(
        RefusedCase{"oneMarkerLine", "<link rel>\n<body>\n\n" + markerLine("007") + "\n</body>"},
        RefusedCase{"pageOnOneLine", "<body><h1>My page</h1><p>Intro.</p></body>"},
        RefusedCase{"loneCarriageReturnsForLineEnds",
                    "<link rel>\r<body>\r\r<a href=\"#B000\">H</a><br>\r" + markerLine("000") +
                        "\r\r<a name=\"B000\"></a>\r\r<h1>H</h1>\r" + markerLine("000") +
                        "\r</body>"},
        RefusedCase{"markerLineOnTheBodyLine",
                    "<body>" + markerLine("003") + "\n" + markerLine("003") + "\n</body>"},
        RefusedCase{"textAfterTheFoot", markerLine("001") + "\n" + markerLine("001") +
                                            "\n</body>Goodbye and thanks for reading"},
        // The rest of the tag would be left as text.
        RefusedCase{"linkTagGoingOnToTheNextLine", "<link rel=\"stylesheet\"\n  href=\"a.css\">\n" +
                                                       markerLine("001") + "\n" +
                                                       markerLine("001")},
        RefusedCase{"footLineWithATagLeftOpen", markerLine("001") + "\n" + markerLine("001") +
                                                    "\n</body><div\nclass=\"x\"></div>"}),
    test::caseName);

}  // namespace
}  // namespace tessaril
