// What the main window takes from its fields for a brief: the texts as typed,
// in the brief's 8-bit strings.
#include <gtest/gtest.h>

#include <QTest>

#include "BriefsWindowFixture.h"
#include "support/CaseName.h"
#include "support/GuiEvents.h"

namespace tessaril::test {
namespace {

// These tests read typedBrief() directly and never press Add.
class BriefsWindowFields : public BriefsWindowTest {};

TEST_F(BriefsWindowFields, aLineBreakTypedIntoTheStoryIsTakenAsCrLf) {
    ASSERT_TRUE(showActive(openWindow()));
    QTest::keyClicks(&story(), QStringLiteral("One."));
    QTest::keyClick(&story(), Qt::Key_Return);
    QTest::keyClick(&story(), Qt::Key_Return);
    QTest::keyClicks(&story(), QStringLiteral("Two."));

    // The two presses of Return become two CR LF pairs, which leaves an empty line between the
    // paragraphs.
    EXPECT_EQ(window->typedBrief().story, "One.\r\n\r\nTwo.");
    EXPECT_FALSE(fileExists(outputPath));
}

TEST_F(BriefsWindowFields, eachFieldGoesToItsOwnPartOfTheBrief) {
    ASSERT_TRUE(showActive(openWindow()));
    QTest::keyClicks(&lineField("headline"), QStringLiteral("H"));
    QTest::keyClicks(&lineField("byline"), QStringLiteral("B"));
    QTest::keyClicks(&story(), QStringLiteral("S"));

    const Brief brief = window->typedBrief();
    EXPECT_EQ(brief.headline, "H");
    EXPECT_EQ(brief.byline, "B");
    EXPECT_EQ(brief.story, "S");
}

struct StoryCase {
    const char* name;
    // The bytes expected in the brief, with CR LF between lines, while `shown` is what the widget
    // is given, with a plain line feed.
    std::string story;
    QString shown;
};

void PrintTo(const StoryCase& row, std::ostream* out) {
    *out << row.name;
}

class StoryRoundTrip : public BriefsWindowTest, public testing::WithParamInterface<StoryCase> {};

TEST_P(StoryRoundTrip, takesTheShownStoryUnchanged) {
    ASSERT_TRUE(showActive(openWindow()));
    story().setPlainText(GetParam().shown);
    EXPECT_EQ(window->typedBrief().story, GetParam().story);
}

// TrailingLineBreak makes sure that a break at the end is not trimmed. The no-break space has to
// survive as c2 a0: Qt's toPlainText() turns it into an ordinary space, so reading the story that
// way would fail the row.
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

TEST_F(BriefsWindowFields, takesAHeadlineInAnyScriptUnchanged) {
    ASSERT_TRUE(showActive(openWindow()));
    lineField("headline").setText(QStringLiteral(u"Grüße Ω 東京"));
    // The literal is split after 9f because a hex escape takes in every hex digit that follows,
    // and the "e" of the word is one.
    EXPECT_EQ(window->typedBrief().headline,
              "Gr\xc3\xbc\xc3\x9f"
              "e \xce\xa9 \xe6\x9d\xb1\xe4\xba\xac");
}

TEST_F(BriefsWindowFields, thePathIsShownAsPlainText) {
    // Set before the window opens, which then starts with this path. As rich text the tags in the
    // name would vanish and "news" would turn bold.
    outputPath = folder.file("<b>news</b>.htm");
    ASSERT_TRUE(showActive(openWindow()));
    EXPECT_EQ(label("path").textFormat(), Qt::PlainText);
    EXPECT_EQ(label("path").text(), QString::fromStdString(outputPath));
}

}  // namespace
}  // namespace tessaril::test
