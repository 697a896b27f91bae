/*
 * Checks the two questions asked of a possible foot line. FootLine::matches() judges a whole line
 * and wants at least one body or html end tag, in capitals or not, with nothing but white space
 * beside the tags. FootLine::mayStartOne() judges a mere beginning, so it must say yes to each
 * prefix of a line that matches.
 */
#include "core/FootLine.h"

#include <gtest/gtest.h>

#include "support/CaseName.h"

namespace tessaril {
namespace {

struct LineCase {
    const char* name;
    std::string line;
    bool footLine;
};

void PrintTo(const LineCase& row, std::ostream* out) {
    *out << row.name;
}

class FootLines : public testing::TestWithParam<LineCase> {};

// A foot line's every start may start one, so that the merge reads it whole.
TEST_P(FootLines, holdOnlyBodyAndHtmlEndTagsAndWhiteSpace) {
    const std::string& line = GetParam().line;
    EXPECT_EQ(FootLine::matches(line), GetParam().footLine);
    if (GetParam().footLine) {
        // Goes from the empty prefix to the whole line: "</html>" is tried at 8 lengths, 0 to 7.
        for (std::size_t length = 0; length <= line.size(); ++length) {
            EXPECT_TRUE(FootLine::mayStartOne(line.substr(0, length))) << length;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, FootLines,
    testing::Values(
        LineCase{"htmlEnd", "</html>", true}, LineCase{"bothInCapitals", "</BODY></HTML>", true},
        LineCase{"withWhiteSpace", "  </Body>\t</html >\r\f", true},
        LineCase{"verticalTabIsNoWhiteSpace", "\v</html>", false},
        LineCase{"repeated", "</body></body></html></html>", true}, LineCase{"blank", "   ", false},
        LineCase{"empty", "", false}, LineCase{"otherEndTag", "</div></body>", false},
        LineCase{"comment", "</html><!-- end -->", false},
        LineCase{"text", "</html> Goodbye", false}, LineCase{"unclosed", "</html", false},
        LineCase{"longerName", "</htmlx>", false}, LineCase{"startTag", "<html>", false}),
    test::caseName);

// The last line shows that leading white space is passed over, but the "x" after it settles the
// answer although an end tag follows.
TEST(FootLine, isNotLookedForInLinesThatStartOtherwise) {
    EXPECT_FALSE(FootLine::mayStartOne("<p>"));
    EXPECT_FALSE(FootLine::mayStartOne("text"));
    EXPECT_FALSE(FootLine::mayStartOne("  x</html>"));
}

}  // namespace
}  // namespace tessaril
