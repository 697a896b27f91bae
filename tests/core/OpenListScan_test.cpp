/*
 * Feeds short HTML texts to an OpenListScan and checks whether it then stands inside a list that
 * has not been closed. Every row runs through one test body, which cuts the text in two at each
 * place, so the answer must not depend on where a tag or comment is broken.
 */
#include "core/OpenListScan.h"

#include <gtest/gtest.h>

#include "support/CaseName.h"

namespace tessaril {
namespace {

struct TextCase {
    const char* name;
    std::string text;
    bool insideAList;
};

void PrintTo(const TextCase& row, std::ostream* out) {
    *out << row.name;
}

class OpenLists : public testing::TestWithParam<TextCase> {};

// Whole and split at every byte, since a page comes in pieces.
TEST_P(OpenLists, areFollowedWhereverTheTextIsSplit) {
    const std::string& text = GetParam().text;
    // The bounds take in 0 and size(), so one of the two pieces is empty at either end and an
    // empty add() must change nothing. With "<ul/>" the cut after 2 bytes gives "<u" and "l/>", a
    // tag name that the scan has to carry over.
    for (std::size_t split = 0; split <= text.size(); ++split) {
        OpenListScan scan;
        scan.add(std::string_view(text).substr(0, split));
        scan.add(std::string_view(text).substr(split));
        EXPECT_EQ(scan.insideAList(), GetParam().insideAList) << "split after " << split;
    }
}

// A stray end tag must not count below zero: "</ol><ul>" still ends inside a list.
INSTANTIATE_TEST_SUITE_P(
    Texts, OpenLists,
    testing::Values(TextCase{"none", "<nav><p>Contents</p>\n", false},
                    TextCase{"openList", "<nav>\n  <ul>\n", true},
                    TextCase{"orderedListInCapitalsWithAttributes", "<OL class=\"briefs\" start=3>",
                             true},
                    TextCase{"closedList", "<ul><li>Home</li></ul>\n", false},
                    TextCase{"closedInCapitals", "<ul></UL >", false},
                    TextCase{"innerListClosed", "<ul><li><ol><li>x</li></ol></li>", true},
                    TextCase{"strayEndTag", "</ul><p>", false},
                    TextCase{"strayEndTagThenList", "</ol><ul>", true},
                    TextCase{"inAComment", "<!-- <ul> of old contents -->", false},
                    TextCase{"closingInAComment", "<ul><!-- </ul> -->", true},
                    TextCase{"commentWithDashes", "<!-- a -- b --- --><ul>", true},
                    TextCase{"otherTagsStartingAlike", "<ull><olx><u><o><ul-x>", false},
                    TextCase{"doctypeAndLessThan", "<!DOCTYPE html> 1 < 2 <<ul>", true},
                    TextCase{"selfClosingForm", "<ul/>", true}),
    test::caseName);

}  // namespace
}  // namespace tessaril
