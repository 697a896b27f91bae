/*
 * Checks byte for byte how a brief is marked up as an entry in a list of contents and as an
 * article. The entry links to #B005 and the article carries the id B007, so both have to build the
 * anchor from the number in the same way or the links would lead nowhere. Each table row gives a
 * brief and only the lines that vary, and the test puts the fixed opening and closing lines round
 * them.
 */
#include "core/markUpArticle.h"

#include <gtest/gtest.h>

#include "support/CaseName.h"

namespace tessaril {
namespace {

TEST(contentsEntry, isAListItemInsideAListAndAParagraphElsewhere) {
    const Brief brief{"Q & A <b>now</b>", "B", "S"};
    EXPECT_EQ(contentsEntry(brief, "005", true),
              "<li><a href=\"#B005\">Q & A <b>now</b></a></li>\n");
    EXPECT_EQ(contentsEntry(brief, "1000", false),
              "<p><a href=\"#B1000\">Q & A <b>now</b></a></p>\n");
}

struct ArticleCase {
    const char* name;
    Brief brief;
    std::string html;  // without the opening and closing lines
};

void PrintTo(const ArticleCase& row, std::ostream* out) {
    *out << row.name;
}

class Articles : public testing::TestWithParam<ArticleCase> {};

TEST_P(Articles, holdTheHeadlineBylineAndEachParagraphVerbatim) {
    EXPECT_EQ(article(GetParam().brief, "007"),
              "<article id=\"B007\">\n" + GetParam().html + "</article>\n");
}

// A run of carriage returns and line feeds in any mix is one break: LF CR between "Three." and
// "Four." leaves no empty paragraph. An empty byline or story leaves its element out, but an empty
// headline still gives an empty h2.
INSTANTIATE_TEST_SUITE_P(
    Briefs, Articles,
    testing::Values(
        ArticleCase{"allFields",
                    {"Rates <em>fall</em>", "By Ann &amp; Bo", "It rained."},
                    "<h2>Rates <em>fall</em></h2>\n<p class=\"byline\">By Ann &amp; Bo</p>\n"
                    "<p>It rained.</p>\n"},
        ArticleCase{"emptyBylineLeftOut", {"H", "", "S"}, "<h2>H</h2>\n<p>S</p>\n"},
        ArticleCase{
            "emptyStoryHasNoParagraph", {"H", "B", ""}, "<h2>H</h2>\n<p class=\"byline\">B</p>\n"},
        ArticleCase{"emptyHeadlineStillAHeading", {"", "", "S"}, "<h2></h2>\n<p>S</p>\n"},
        ArticleCase{"paragraphPerLine",
                    {"H", "", "One.\r\nTwo.\r\nThree."},
                    "<h2>H</h2>\n<p>One.</p>\n<p>Two.</p>\n<p>Three.</p>\n"},
        ArticleCase{"blankLinesMakeNoParagraph",
                    {"H", "", "\r\nOne.\r\n\r\n\r\nTwo.\r\n"},
                    "<h2>H</h2>\n<p>One.</p>\n<p>Two.</p>\n"},
        ArticleCase{"loneCarriageReturnsAndLineFeeds",
                    {"H", "", "One.\rTwo.\nThree.\n\rFour."},
                    "<h2>H</h2>\n<p>One.</p>\n<p>Two.</p>\n<p>Three.</p>\n<p>Four.</p>\n"},
        ArticleCase{"spacesKept", {"H", "", "  indented  "}, "<h2>H</h2>\n<p>  indented  </p>\n"}),
    test::caseName);

}  // namespace
}  // namespace tessaril
