#include "briefs/mergeBrief.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "briefs/MemoryDocument.h"
#include "support/Files.h"

namespace tessaril {
namespace {

// The new document, in memory, after adding a brief to `document`.
std::string merged(std::string_view document, std::string headline = "H", std::string byline = "B",
                   std::string story = "S") {
    StringLineSource source(document);
    StringSink sink;
    mergeBrief(source, sink, Brief{std::move(headline), std::move(byline), std::move(story)});
    return sink.text();
}

constexpr std::string_view kHead = "<link rel>\n<body>\n\n";
constexpr std::string_view kBody = "<h1>H</h1>\n<h3>B</h3>\n\n<blockquote>S</blockquote>\n\n";

std::string marker(std::string_view number) {
    return "<!-- " + std::string(number) + " DO NOT EDIT THIS LINE! -->";
}

std::string firstBriefLayout() {
    return "<a href=\"#B000\">H</a>\n\n" + marker("000") + "\n\n<a name=\"B000\"></a>\n\n" +
           std::string(kBody) + "\n\n" + marker("000") + "\n";
}

TEST(mergeBrief, givesAnEmptyDocumentTheFirstBriefLayout) {
    EXPECT_TRUE(test::sameBytes(merged(""), std::string(kHead) + firstBriefLayout() + "</body>"));
}

TEST(mergeBrief, putsLinkBeforeFirstMarkerAndBodyBeforeSecond) {
    const std::string document = "<link rel>\n<body>\n\nold link\n" + marker("004") +
                                 "\nold body\n" + marker("009") + "\ntail\n</body>";
    const std::string expected = std::string(kHead) + "\nold link\n<a href=\"#B005\">H</a><br>\n" +
                                 marker("005") + "\nold body<hr>\n\n<a name=\"B010\"></a>\n" +
                                 std::string(kBody) + marker("010") + "\ntail</body>";
    EXPECT_TRUE(test::sameBytes(merged(document), expected));
}

TEST(mergeBrief, aLoneMarkerLineTakesOnlyTheLink) {
    EXPECT_TRUE(test::sameBytes(
        merged(marker("007")),
        std::string(kHead) + "\n<a href=\"#B008\">H</a><br>\n" + marker("008") + "\n</body>"));
}

TEST(mergeBrief, renumbersAThirdMarkerAndAddsNothingThere) {
    const std::string document = marker("001") + "\n" + marker("001") + "\n" + marker("041");
    const std::string expected = std::string(kHead) + "\n<a href=\"#B002\">H</a><br>\n" +
                                 marker("002") + "\n<hr>\n\n<a name=\"B002\"></a>\n" +
                                 std::string(kBody) + marker("002") + "\n" + marker("042") +
                                 "\n</body>";
    EXPECT_TRUE(test::sameBytes(merged(document), expected));
}

TEST(mergeBrief, takesACommentWithADigitForAMarker) {
    const std::string document = "<!-- 2000 was a year\n" + marker("003") + "\n" + marker("003");
    const std::string expected = std::string(kHead) + "\n<a href=\"#B201\">H</a><br>\n" +
                                 marker("201") + "\n<hr>\n\n<a name=\"B004\"></a>\n" +
                                 std::string(kBody) + marker("004") + "\n" + marker("004") +
                                 "\n</body>";
    EXPECT_TRUE(test::sameBytes(merged(document), expected));
}

TEST(mergeBrief, carriesOverTextWithoutMarkersAndJoinsItsLines) {
    EXPECT_TRUE(test::sameBytes(merged("Hello\nWorld"), std::string(kHead) + "HelloWorld" +
                                                            firstBriefLayout() + "</body>"));
}

TEST(mergeBrief, dropsHeadAndFootLinesAndKeepsOtherTags) {
    const std::string document =
        "<link rel=\"stylesheet\" href=\"a.css\">\n<BODY class=\"x\">\n<body id=\"y\">\n"
        "</body></html>\n";
    EXPECT_TRUE(test::sameBytes(
        merged(document),
        std::string(kHead) + "<BODY class=\"x\"><body id=\"y\">" + firstBriefLayout() + "</body>"));
}

TEST(mergeBrief, countsBlankLinesAsTheyLand) {
    // A blank first line lands on the head; two blanks after text give one;
    // blanks after a marker line stay as they are.
    const std::string document = "\ntext\n\n\n" + marker("000") + "\n\n\n" + marker("000");
    const std::string expected = std::string(kHead) + "\ntext\n\n\n<a href=\"#B001\">H</a><br>\n" +
                                 marker("001") + "\n\n\n<hr>\n\n<a name=\"B001\"></a>\n" +
                                 std::string(kBody) + marker("001") + "\n</body>";
    EXPECT_TRUE(test::sameBytes(merged(document), expected));
}

TEST(mergeBrief, writesTheHeadlineUnescapedAndEmptyHeadlinesEmpty) {
    EXPECT_NE(merged("", "Q & A").find("<a href=\"#B000\">Q & A</a>"), std::string::npos);
    const std::string untitled = merged(marker("000"), "");
    EXPECT_NE(untitled.find("<a href=\"#B001\"></a><br>\n"), std::string::npos);
}

TEST(mergeBrief, keepsEveryByteOfCarriedOverLines) {
    const std::string line("a\0b\xFF\rc", 6);
    EXPECT_TRUE(test::sameBytes(merged(line + "\n\n"),
                                std::string(kHead) + line + "\n" + firstBriefLayout() + "</body>"));
}

struct NumberCase {
    const char* name;
    std::string markerLine;
    std::string next;
};

void PrintTo(const NumberCase& row, std::ostream* out) {
    *out << row.name;
}

class MarkerNumbers : public testing::TestWithParam<NumberCase> {};

TEST_P(MarkerNumbers, advanceFromTheMarkerLinesOwnDigits) {
    const std::string expected = std::string(kHead) + "\n<a href=\"#B" + GetParam().next +
                                 "\">H</a><br>\n" + marker(GetParam().next) + "\n</body>";
    EXPECT_TRUE(test::sameBytes(merged(GetParam().markerLine), expected));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MarkerNumbers,
    testing::Values(NumberCase{"written", marker("007"), "008"},
                    NumberCase{"indexFourNotExamined", "<!--x7", "008"},
                    NumberCase{"oneDigit", "<!-- 7", "008"},
                    NumberCase{"digitThenLetters", "<!-- 5ab", "006"},
                    NumberCase{"nine", marker("009"), "010"},
                    NumberCase{"ninetyNine", marker("099"), "100"},
                    NumberCase{"lastThreeDigits", marker("998"), "999"},
                    NumberCase{"pastNineHundredNinetyNine", marker("999"), "1000"},
                    NumberCase{"fourDigitsInWrittenForm", marker("1000"), "1001"},
                    NumberCase{"longNumberInWrittenForm", marker("99999999999999999999"),
                               "100000000000000000000"},
                    NumberCase{"fourDigitsOtherwiseReadAsThree", "<!-- 1000 years", "101"},
                    NumberCase{"yearComment", "<!-- 2000", "201"}),
    [](const testing::TestParamInfo<NumberCase>& row) { return row.param.name; });

TEST(mergeBrief, leavesShortCommentsAlone) {
    for (const std::string line : {"<!--", "<!--5", "<!-- x1"}) {
        EXPECT_TRUE(test::sameBytes(merged(line),
                                    std::string(kHead) + line + firstBriefLayout() + "</body>"))
            << line;
    }
}

// Any bytes at all: long lines, no final line end, CR-only line ends, stray
// markers. The merge must always give a document with its head and foot.
TEST(mergeBrief, survivesRandomDocuments) {
    std::mt19937 random(20261222);
    const std::string alphabet("\n\r\0<!-- 0123456789abody/link>", 29);
    for (int round = 0; round < 2000; ++round) {
        std::string document;
        const auto length =
            std::uniform_int_distribution<int>(0, round % 10 == 0 ? 100000 : 300)(random);
        for (int i = 0; i < length; ++i) {
            document += random() % 4 == 0 ? static_cast<char>(random())
                                          : alphabet[random() % alphabet.size()];
        }
        const std::string result =
            merged(document, document.substr(0, 20), "",
                   document.substr(std::min<std::size_t>(20, document.size()), 50));
        ASSERT_TRUE(result.starts_with(kHead)) << round;
        ASSERT_TRUE(result.ends_with("</body>")) << round;
    }
}

}  // namespace
}  // namespace tessaril
