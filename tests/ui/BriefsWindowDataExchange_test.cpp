// The main window's exchange of texts between its controls and the brief's
// 8-bit fields.
#include <gtest/gtest.h>

#include <QTest>

#include "BriefsWindowFixture.h"
#include "support/CaseName.h"
#include "support/GuiEvents.h"

namespace tessaril::test {
namespace {

class BriefsWindowDataExchange : public BriefsWindowTest {};

// Each Return adds one line break to the text, and updateData(true) carries the controls into the
// fields, where each break is the pair \r\n. Two presses therefore give \r\n\r\n, a blank line
// between the paragraphs. The exchange itself must not write the output file.
TEST_F(BriefsWindowDataExchange, aLineBreakTypedIntoTheStoryReachesTheFieldAsCrLf) {
    ASSERT_TRUE(showActive(openWindow()));
    QTest::keyClicks(&story(), QStringLiteral("One."));
    QTest::keyClick(&story(), Qt::Key_Return);
    QTest::keyClick(&story(), Qt::Key_Return);
    QTest::keyClicks(&story(), QStringLiteral("Two."));
    window->updateData(true);

    EXPECT_EQ(window->fields().story, "One.\r\n\r\nTwo.");
    EXPECT_FALSE(fileExists(outputPath));
}

// Every control gets a different letter, so two fields taken in each other's place would show up
// here. The output path must also come through the exchange unchanged.
TEST_F(BriefsWindowDataExchange, theFieldsAreTakenInTheirOwnSlots) {
    ASSERT_TRUE(showActive(openWindow()));
    QTest::keyClicks(&lineField("headline"), QStringLiteral("H"));
    QTest::keyClicks(&lineField("byline"), QStringLiteral("B"));
    QTest::keyClicks(&story(), QStringLiteral("S"));
    window->updateData(true);

    EXPECT_EQ(window->fields().outputPath, outputPath);
    EXPECT_EQ(window->fields().headline, "H");
    EXPECT_EQ(window->fields().byline, "B");
    EXPECT_EQ(window->fields().story, "S");
}

// A story as the field holds it, with \r\n breaks, and as the control shows it, with \n alone. The
// name becomes part of the test's name, so it has to be unique and made of letters and digits.
struct StoryCase {
    const char* name;
    std::string story;
    QString shown;
};

// GoogleTest finds this by argument lookup and prints the row's name in place of its raw bytes.
void PrintTo(const StoryCase& row, std::ostream* out) {
    *out << row.name;
}

class StoryRoundTrip : public BriefsWindowTest, public testing::WithParamInterface<StoryCase> {};

TEST_P(StoryRoundTrip, showsTheStoryAndTakesItBackUnchanged) {
    ASSERT_TRUE(showActive(openWindow()));
    window->fields().story = GetParam().story;
    window->updateData(false);
    EXPECT_EQ(storyText(), GetParam().shown);

    // The field is emptied first, so the last check can only pass if updateData(true) really
    // brings the story back from the control.
    window->fields().story.clear();
    window->updateData(true);
    EXPECT_EQ(window->fields().story, GetParam().story);
}

INSTANTIATE_TEST_SUITE_P(
    BriefsWindow, StoryRoundTrip,
    testing::Values(StoryCase{"OneLine", "It rained.", QStringLiteral("It rained.")},
                    StoryCase{"TwoParagraphs", "One.\r\nTwo.", QStringLiteral("One.\nTwo.")},
                    StoryCase{"BlankLine", "One.\r\n\r\nTwo.", QStringLiteral("One.\n\nTwo.")},
                    StoryCase{"TrailingLineBreak", "One.\r\n", QStringLiteral("One.\n")},
                    StoryCase{"NoBreakSpaceAndAccents", "Ça va\xc2\xa0? Très bien.",
                              QStringLiteral(u"Ça va\u00a0? Très bien.")},
                    StoryCase{"Tabs", "a\tb", QStringLiteral("a\tb")}),
    caseName);

TEST_F(BriefsWindowDataExchange, aHeadlineInAnyScriptComesBackUnchanged) {
    ASSERT_TRUE(showActive(openWindow()));
    // The UTF-8 bytes are split into two literals because a hex escape takes in every hex digit
    // after it: \x9f followed directly by the letter e would be read as \x9fe.
    const std::string headline =
        "Gr\xc3\xbc\xc3\x9f"
        "e \xce\xa9 \xe6\x9d\xb1\xe4\xba\xac";
    window->fields().headline = headline;
    window->updateData(false);
    EXPECT_EQ(lineField("headline").text(), QStringLiteral(u"Grüße Ω 東京"));

    window->fields().headline.clear();
    window->updateData(true);
    EXPECT_EQ(window->fields().headline, headline);
}

TEST_F(BriefsWindowDataExchange, thePathIsShownAsPlainText) {
    // The tags would make a label that guesses its format treat the path as rich text. The path is
    // set before the window opens, and file() only joins strings, so nothing needs to exist on
    // disk.
    outputPath = folder.file("<b>news</b>.htm");
    ASSERT_TRUE(showActive(openWindow()));
    EXPECT_EQ(label("path").textFormat(), Qt::PlainText);
    EXPECT_EQ(label("path").text(), QString::fromStdString(outputPath));
}

}  // namespace
}  // namespace tessaril::test
