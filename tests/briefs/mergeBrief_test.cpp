/*
 * Checks which number a merged brief gets after an existing marker, and that the result keeps its
 * head and foot whatever the document holds. Both tests merge in memory: one compares every byte
 * for a table of single lines, the other feeds in random bytes and looks only at the two ends of
 * the result.
 */
#include "briefs/mergeBrief.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "support/CaseName.h"
#include "support/Files.h"
#include "support/MergedInMemory.h"

namespace tessaril {
namespace {

using test::markerLine;

constexpr std::string_view kHead = "<link rel>\n<meta charset=\"utf-8\">\n<body>\n\n";
constexpr std::string_view kHeadWithoutCharsetLine = "<link rel>\n<body>\n\n";
const Brief kBrief{"H", "B", "S"};

// `line` is the whole old document. `next` is text, so it can hold leading zeros and numbers too
// long for 64 bits.
struct NumberCase {
    const char* name;
    std::string line;
    std::string next;
};

void PrintTo(const NumberCase& row, std::ostream* out) {
    *out << row.name;
}

class MarkerNumbers : public testing::TestWithParam<NumberCase> {};

TEST_P(MarkerNumbers, advanceFromTheMarkerLinesOwnDigits) {
    // For "<!-- 5ab" the number 006 must appear in the link and in the new marker line, while the
    // old line is gone.
    const std::string expected = std::string(kHead) + "\n<a href=\"#B" + GetParam().next +
                                 "\">H</a><br>\n" + markerLine(GetParam().next) + "\n</body>";
    EXPECT_TRUE(test::sameBytes(test::mergedInMemory(GetParam().line, kBrief), expected));
}

// Only a line in the full written form counts with more than three digits: there 1000 gives 1001,
// while "<!-- 1000 years" is read as 100 and gives 101.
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
    // The fixed seed repeats the same documents on each run, so the round number in a failure is
    // enough to find the document again.
    std::mt19937 random(20261222);
    // The length is given because the text holds a zero byte, where a plain C string would end
    // after two characters.
    const std::string alphabet("\n\r\0<!-- 0123456789abody/link>", 29);
    for (int round = 0; round < 2000; ++round) {
        std::string document;
        const auto length =
            std::uniform_int_distribution<int>(0, round % 10 == 0 ? 100000 : 300)(random);
        for (int i = 0; i < length; ++i) {
            // About one byte in four can have any value; the others come from the alphabet, so
            // pieces of tags and markers turn up often.
            document += random() % 4 == 0 ? static_cast<char>(random())
                                          : alphabet[random() % alphabet.size()];
        }
        // `substr` throws when it starts past the end, so the start is capped for documents
        // shorter than 20 bytes.
        const std::string result = test::mergedInMemory(
            document, {document.substr(0, 20), "",
                       document.substr(std::min<std::size_t>(20, document.size()), 50)});
        ASSERT_TRUE(result.starts_with(kHead) || result.starts_with(kHeadWithoutCharsetLine))
            << round;
        ASSERT_TRUE(result.ends_with("</body>")) << round;
    }
}

}  // namespace
}  // namespace tessaril
