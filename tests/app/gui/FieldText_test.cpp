/*
 * Checks the conversions between the strings the program keeps and the QStrings its widgets hold.
 * A table runs stories through storyFromWidget, and separate tests take the way back and convert
 * text beyond ASCII in both directions.
 */
#include "app/gui/FieldText.h"

#include <gtest/gtest.h>

#include "support/CaseName.h"

namespace tessaril {
namespace {

struct StoryText {
    const char* name;
    QString rawText;
    std::string story;
};

void PrintTo(const StoryText& row, std::ostream* out) {
    *out << row.name;
}

class StoryFromWidget : public testing::TestWithParam<StoryText> {};

TEST_P(StoryFromWidget, turnsEachLineEndIntoCrLfAndKeepsEverythingElse) {
    EXPECT_EQ(FieldText::storyFromWidget(GetParam().rawText), GetParam().story);
}

// The no-break space's literal is split before the b because a hex escape takes in every hex digit
// that follows: \xa0b would be read as one escape.
INSTANTIATE_TEST_SUITE_P(
    FieldText, StoryFromWidget,
    testing::Values(
        StoryText{"Empty", QString(), ""},
        StoryText{"ParagraphSeparator", QStringLiteral(u"One.\u2029Two."), "One.\r\nTwo."},
        StoryText{"LineSeparator", QStringLiteral(u"One.\u2028Two."), "One.\r\nTwo."},
        StoryText{"LineFeed", QStringLiteral("One.\nTwo."), "One.\r\nTwo."},
        StoryText{"TwoInARow", QStringLiteral(u"\u2029\u2029"), "\r\n\r\n"},
        StoryText{"NoBreakSpace", QStringLiteral(u"a\u00a0b"),
                  "a\xc2\xa0"
                  "b"},
        StoryText{"Markup", QStringLiteral("Q & A <b>\"x\"</b>"), "Q & A <b>\"x\"</b>"}),
    test::caseName);

TEST(FieldText, showsCrLfAsOneLineBreakAndALoneCarriageReturnAsItIs) {
    EXPECT_EQ(FieldText::storyToWidget("One.\r\n\r\nTwo."), QStringLiteral("One.\n\nTwo."));
    EXPECT_EQ(FieldText::storyToWidget("A\rB"), QStringLiteral("A\rB"));
}

TEST(FieldText, convertsTextInTheLocalesEncoding) {
    // Fourteen bytes for seven characters: two for each of the five Greek letters, one for the
    // space and three for the last.
    const std::string utf8 = "\xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1 \xe6\x9d\xb1";
    EXPECT_EQ(FieldText::toWidget(utf8), QStringLiteral(u"Ωμέγα 東"));
    EXPECT_EQ(FieldText::fromWidget(QStringLiteral(u"Ωμέγα 東")), utf8);
}

}  // namespace
}  // namespace tessaril
