#include "core/MarkerLine.h"

#include <gtest/gtest.h>

#include "support/CaseName.h"

namespace tessaril {
namespace {

struct LineCase {
    const char* name;
    std::string line;
    std::string digits;  // none: not a marker line in a page of the user's own
};

void PrintTo(const LineCase& row, std::ostream* out) {
    *out << row.name;
}

class WrittenForm : public testing::TestWithParam<LineCase> {};

TEST_P(WrittenForm, isTheOnlyMarkerLineInAUsersPage) {
    const std::string& line = GetParam().line;
    const auto number = MarkerLine::numberInWrittenForm(line);
    ASSERT_EQ(number.has_value(), !GetParam().digits.empty());
    if (number) {
        EXPECT_EQ(line.substr(number->start, number->length), GetParam().digits);
        for (std::size_t length = 0; length <= line.size(); ++length) {
            EXPECT_TRUE(MarkerLine::mayStartWrittenForm(line.substr(0, length))) << length;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, WrittenForm,
    testing::Values(LineCase{"asWritten", "<!-- 007 DO NOT EDIT THIS LINE! -->", "007"},
                    LineCase{"indented", "    <!-- 041 DO NOT EDIT THIS LINE! -->", "041"},
                    LineCase{"whiteSpaceAfter", "\t<!-- 1000 DO NOT EDIT THIS LINE! --> \r",
                             "1000"},
                    LineCase{"oneDigit", "<!-- 7 DO NOT EDIT THIS LINE! -->", "7"},
                    LineCase{"yearComment", "<!-- 2024 redesign -->", ""},
                    LineCase{"textAfter", "<!-- 007 DO NOT EDIT THIS LINE! --> x", ""},
                    LineCase{"noDigits", "<!--  DO NOT EDIT THIS LINE! -->", ""},
                    LineCase{"otherSpacing", "<!--007 DO NOT EDIT THIS LINE!-->", ""},
                    LineCase{"cutShort", "<!-- 007 DO NOT EDIT", ""}),
    test::caseName);

TEST(WrittenForm, isNotLookedForInLinesThatStartOtherwise) {
    EXPECT_FALSE(MarkerLine::mayStartWrittenForm("<p>"));
    EXPECT_FALSE(MarkerLine::mayStartWrittenForm("<!--x"));
    EXPECT_FALSE(MarkerLine::mayStartWrittenForm("  <!-- a"));
}

TEST(WrittenForm, numbersGoOnFromAllDigits) {
    EXPECT_EQ(MarkerLine::numberAfter("041"), "042");
    EXPECT_EQ(MarkerLine::numberAfter("7"), "008");
    EXPECT_EQ(MarkerLine::numberAfter("9999"), "10000");
}

}  // namespace
}  // namespace tessaril
