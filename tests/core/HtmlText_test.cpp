// What a reader sees of a headline, and of a page's title, as the HTML parser
// reads them.
#include "core/HtmlText.h"

#include <gtest/gtest.h>

#include <string>

#include "support/CaseName.h"

namespace tessaril {
namespace {

// Shared by both suites: html is a headline for one and a whole page for the other, and text is
// what must be read from it, in UTF-8.
struct TextCase {
    const char* name;
    std::string html;
    std::string text;
};

void PrintTo(const TextCase& row, std::ostream* out) {
    *out << row.name;
}

// Headlines and pages have a fixture each because GoogleTest runs the rows of a suite through
// every TEST_P of its fixture; with one fixture for both, pages would also go through
// textOfHtml().
class Headline : public testing::TestWithParam<TextCase> {};

TEST_P(Headline, readsAsAReaderSeesIt) {
    EXPECT_EQ(textOfHtml(GetParam().html), GetParam().text);
}

// Runs of ASCII white space become one space and vanish at either end, so " \t Two\n\r\n  lines
// \f" gives "Two lines", while non-breaking spaces, C2 A0, all stay. EF BF BD is U+FFFD, which
// stands in for bytes that are not UTF-8 and for references to characters that cannot be shown.
// Some literals are cut in two because a hex escape takes in all hex digits after it: "\xA0"
// directly followed by "b" would be read as one escape.
INSTANTIATE_TEST_SUITE_P(
    Headlines, Headline,
    testing::Values(
        TextCase{"bareAmpersand", "Q&A", "Q&A"}, TextCase{"ampersandReference", "Q&amp;A", "Q&A"},
        TextCase{"lessThanAndSpace", "Rates < 2% as\xE2\x80\xA6", "Rates < 2% as\xE2\x80\xA6"},
        TextCase{"boldTags", "<b>bold</b>", "bold"}, TextCase{"referenceAlone", "&amp;", "&"},
        TextCase{"namedReferences", "5 &lt; 6, Caf&eacute;", "5 < 6, Caf\xC3\xA9"},
        TextCase{"italicTags", "<i>x</i>", "x"},
        TextCase{"unclosedElement", "<b>Rates up", "Rates up"},
        TextCase{"tagCutOffAtTheEnd", "Rates <span class=\"x\" up", "Rates"},
        TextCase{"empty", "", ""},
        TextCase{"numericReferences", "&#233;&#x6771; &#128240;",
                 "\xC3\xA9\xE6\x9D\xB1 \xF0\x9F\x93\xB0"},
        TextCase{"referenceWithoutSemicolon", "Fish &amp chips", "Fish & chips"},
        TextCase{"unknownReference", "&nosuch; thing", "&nosuch; thing"},
        TextCase{"whiteSpaceCollapsed", " \t Two\n\r\n  lines \f", "Two lines"},
        TextCase{"nonBreakingSpaceKept", "a&nbsp;&nbsp;b",
                 "a\xC2\xA0\xC2\xA0"
                 "b"},
        TextCase{"lineBreakAsSpace", "One<br>Two", "One Two"},
        TextCase{"linkAndComment", "<a href=\"#x\">Read</a><!-- note --> on", "Read on"},
        TextCase{"scriptAndStyleShowNothing",
                 "A<script>alert(1)</script><style>p{}</style><template>t</template>B", "AB"},
        TextCase{"strayEndTags", "</p>Rates</b> up</div>", "Rates up"},
        TextCase{"controlReferencesStandIn", "a&#1;b&#xFFFE;c&#0;",
                 "a\xEF\xBF\xBD"
                 "b\xEF\xBF\xBD"
                 "c\xEF\xBF\xBD"},
        TextCase{"bytesThatAreNotUtf8", "Caf\xE9", "Caf\xEF\xBF\xBD"},
        TextCase{"referenceTooBigForAnyCharacter", "a&#21111111111111111111111111;b",
                 "a\xEF\xBF\xBD"
                 "b"}),
    test::caseName);

class PageTitle : public testing::TestWithParam<TextCase> {};

// An empty result means either no title in the head or one without visible text; the caller cannot
// tell these apart.
TEST_P(PageTitle, isTheTextOfTheFirstTitleInTheHead) {
    EXPECT_EQ(titleOfPage(GetParam().html), GetParam().text);
}

// Inside a title, tags are plain text but references are still decoded, so "A <b>B</b>" stays as
// typed while "&amp;" becomes "&". A title left open runs to the end of the page. One that comes
// after body text, or inside an svg element, is not the page's title.
INSTANTIATE_TEST_SUITE_P(
    Pages, PageTitle,
    testing::Values(
        TextCase{"withReferences",
                 "<!DOCTYPE html>\n<html><head><title>Harbour &amp; Bay &mdash; Briefs</title>",
                 "Harbour & Bay \xE2\x80\x94 Briefs"},
        TextCase{"none", "<html><head><meta charset=\"utf-8\"></head><body>Briefs", ""},
        TextCase{"empty", "<head><title></title></head>", ""},
        TextCase{"whiteSpaceOnly", "<title> \n\t </title>", ""},
        TextCase{"overLines", "<title>\n  Harbour Town\r\n  Briefs\n</title>\n",
                 "Harbour Town Briefs"},
        TextCase{"withoutHeadTags", "<title>Harbour Town Briefs</title>\n<p>News",
                 "Harbour Town Briefs"},
        TextCase{"tagsInItAreText", "<TITLE>A <b>B</b></TITLE>", "A <b>B</b>"},
        TextCase{"unclosed", "<title>Harbour Town\n", "Harbour Town"},
        TextCase{"firstOfTwo", "<title>One</title><title>Two</title>", "One"},
        TextCase{"inTheBody", "<body><p>Text</p><title>Not the page's</title>", ""},
        TextCase{"ofAnImage", "<svg><title>Icon</title></svg>", ""}, TextCase{"emptyPage", "", ""}),
    test::caseName);

}  // namespace
}  // namespace tessaril
