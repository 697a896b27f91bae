#include "core/DroppedLineCheck.h"

#include <gtest/gtest.h>

#include <string>

#include "support/CaseName.h"

namespace tessaril {
namespace {

struct LineCase {
    const char* name;
    std::string line;
    bool onlyTags;
    bool endsInsideATag = false;
};

void PrintTo(const LineCase& row, std::ostream* out) {
    *out << row.name;
}

class DroppedLines : public testing::TestWithParam<LineCase> {};

// Whole, and in pieces of every size, so that a tag or the marker text split
// across pieces is still seen.
TEST_P(DroppedLines, mayGoOnlyWhenTheyHoldNothingButTagsThatClose) {
    const std::string& line = GetParam().line;
    for (std::size_t pieceSize = 1; pieceSize <= line.size() + 1; ++pieceSize) {
        DroppedLineCheck check;
        for (std::size_t at = 0; at < line.size(); at += pieceSize) {
            check.add(std::string_view(line).substr(at, pieceSize));
        }
        EXPECT_EQ(check.onlyTags(), GetParam().onlyTags) << "pieces of " << pieceSize;
        if (check.onlyTags()) {
            EXPECT_EQ(check.endsInsideATag(), GetParam().endsInsideATag)
                << "pieces of " << pieceSize;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DroppedLines,
    testing::Values(LineCase{"footAndHtmlEnd", "</body></html>", true},
                    LineCase{"styleSheetLink", "<link rel=\"stylesheet\" href=\"a.css\">", true},
                    LineCase{"bodyWithSpaces", "<body> \t <p>\r", true},
                    LineCase{"comment", "<body><!-- made by hand -->", true},
                    LineCase{"onePagePerLine", "<body><h1>My page</h1><p>Intro.</p></body>", false},
                    LineCase{"textAfterTheHead", "<link rel>Old briefs", false},
                    LineCase{"markerLine", "<body><!-- 000 DO NOT EDIT THIS LINE! -->", false},
                    LineCase{"markerTextAlone", "</body> DO NOT EDIT THIS LINE! -->", false},
                    LineCase{"loneCarriageReturnsForLineEnds",
                             "<link rel>\r<body>\r\rText\r<!-- 000 DO NOT EDIT THIS LINE! -->\r",
                             false},
                    LineCase{"linkTagGoingOnToTheNextLine", "<link rel=\"stylesheet\"", true, true},
                    LineCase{"footThenATagLeftOpen", "</body></html><div\r", true, true},
                    LineCase{"lessThanAlone", "<body> <", true, true}),
    test::caseName);

}  // namespace
}  // namespace tessaril
