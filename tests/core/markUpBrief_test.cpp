/*
 * Pins down the fragments made from a brief's headline, byline and story, with nothing typed being
 * escaped. Two plain tests cover one-line and empty fields, and a table covers how line breaks cut
 * a story into blockquotes. Each row goes through both markUpBrief and markUpBylineAndStory, which
 * must agree on the story; the second puts the byline in front and leaves the headline out.
 */
#include "core/markUpBrief.h"

#include <gtest/gtest.h>

#include "support/CaseName.h"

namespace tessaril {
namespace {

TEST(markUpBrief, wrapsEachFieldVerbatim) {
    const BriefFragments fragments = markUpBrief({"Q & A <\"x\">", "By Ann", "It rained."});
    EXPECT_EQ(fragments.headline, "<h1>Q & A <\"x\"></h1>\n");
    EXPECT_EQ(fragments.byline, "<h3>By Ann</h3>\n\n");
    EXPECT_EQ(fragments.story, "<blockquote>It rained.</blockquote>\n\n");
}

// No element is left out for an empty field: even an empty story gives one blockquote.
TEST(markUpBrief, givesEmptyFragmentsForEmptyFields) {
    const BriefFragments fragments = markUpBrief({});
    EXPECT_EQ(fragments.headline, "<h1></h1>\n");
    EXPECT_EQ(fragments.byline, "<h3></h3>\n\n");
    EXPECT_EQ(fragments.story, "<blockquote></blockquote>\n\n");
}

struct ParagraphCase {
    const char* name;
    std::string story;
    std::string fragment;
};

void PrintTo(const ParagraphCase& row, std::ostream* out) {
    *out << row.name;
}

class ParagraphSplit : public testing::TestWithParam<ParagraphCase> {};

TEST_P(ParagraphSplit, replacesEveryOtherLineBreakOfARun) {
    EXPECT_EQ(markUpBrief({"", "", GetParam().story}).story, GetParam().fragment);
    // The feed's content: the same under the byline, in one text.
    EXPECT_EQ(markUpBylineAndStory({"H", "By <b>Ann</b>", GetParam().story}),
              "<h3>By <b>Ann</b></h3>\n\n" + GetParam().fragment);
}

// A carriage return closes the blockquote and takes the next character along, whatever it is; a CR
// LF right after such a pair stays as text. So three CR LF between A and B give a break, a kept CR
// LF and a second break. A carriage return at the very end takes the first character of the
// closing tag. The row with a NUL gives its lengths, 6 and 58, because the NUL would otherwise end
// the literal.
INSTANTIATE_TEST_SUITE_P(
    Stories, ParagraphSplit,
    testing::Values(
        ParagraphCase{"oneLine", "It rained.", "<blockquote>It rained.</blockquote>\n\n"},
        ParagraphCase{"twoParagraphs", "One.\r\nTwo.",
                      "<blockquote>One.</blockquote>\n\n<blockquote>Two.</blockquote>\n\n"},
        ParagraphCase{"blankLineBetween", "One.\r\n\r\nTwo.",
                      "<blockquote>One.</blockquote>\n\n<blockquote>\r\nTwo.</blockquote>\n\n"},
        ParagraphCase{"trailingLineBreak", "One.\r\n",
                      "<blockquote>One.</blockquote>\n\n<blockquote></blockquote>\n\n"},
        ParagraphCase{"trailingBlankLine", "One.\r\n\r\n",
                      "<blockquote>One.</blockquote>\n\n<blockquote>\r\n</blockquote>\n\n"},
        ParagraphCase{"runOfThree", "A\r\n\r\n\r\nB",
                      "<blockquote>A</blockquote>\n\n<blockquote>\r\n</blockquote>\n\n"
                      "<blockquote>B</blockquote>\n\n"},
        ParagraphCase{"leadingLineBreak", "\r\nA",
                      "<blockquote></blockquote>\n\n<blockquote>A</blockquote>\n\n"},
        ParagraphCase{"carriageReturnTakesNextCharacter", "A\rB",
                      "<blockquote>A</blockquote>\n\n<blockquote></blockquote>\n\n"},
        ParagraphCase{"finalCarriageReturnTakesTheClosingTagsFirstCharacter", "A\r",
                      "<blockquote>A</blockquote>\n\n<blockquote>/blockquote>\n\n"},
        ParagraphCase{"finalLoneLineFeedStays", "A\n", "<blockquote>A\n</blockquote>\n\n"},
        ParagraphCase{"onlyALineBreak", "\r\n",
                      "<blockquote></blockquote>\n\n<blockquote></blockquote>\n\n"},
        ParagraphCase{"nulAndHighBytesKept", std::string("a\0\xE9\r\nb", 6),
                      std::string("<blockquote>a\0\xE9</blockquote>\n\n<blockquote>b"
                                  "</blockquote>\n\n",
                                  58)}),
    test::caseName);

}  // namespace
}  // namespace tessaril
