// The main window's look: a fixed form in dialog units of its font whose
// controls neither overlap nor cut their texts short, with its texts and icon.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include "BriefsWindowFixture.h"
#include "FormLayout.h"
#include "support/GuiEvents.h"
#include "ui/DialogUnits.h"

namespace tessaril::test {
namespace {

class BriefsWindowLayout : public BriefsWindowTest {};

// Equal minimum and maximum sizes are what stop the user from resizing the window. The expected
// pixels are worked out from the window's own font, since they differ between desktops: a font 6
// by 13 pixels would give 549 by 452.
TEST_F(BriefsWindowLayout, hasAFixedSizeOf366By278DialogUnitsOfItsFont) {
    ASSERT_TRUE(showActive(openWindow()));
    EXPECT_EQ(window->font().pointSize(), 8);
    const QSize client = DialogUnits(window->font()).toPixels(QSize(366, 278));
    EXPECT_EQ(window->size(), client);
    EXPECT_EQ(window->minimumSize(), client);
    EXPECT_EQ(window->maximumSize(), client);
}

TEST_F(BriefsWindowLayout, noControlOverlapsAnotherOrTheFormsEdge) {
    ASSERT_TRUE(showActive(openWindow()));
    // Comparing with an empty list, not just checking for emptiness, makes a failure print the
    // entries that were found.
    EXPECT_EQ(overlappingControls(*window), std::vector<std::string>());
}

TEST_F(BriefsWindowLayout, everyLabelAndButtonShowsItsTextWhole) {
    // A long path with a space puts the path label to the test. The label's text is checked first,
    // so that the fit is judged with this path in place.
    outputPath = "/home/ann.carver/Documents/Harbour News/Briefs.htm";
    ASSERT_TRUE(showActive(openWindow()));
    ASSERT_EQ(label("path").text(), QString::fromStdString(outputPath));
    EXPECT_EQ(textsThatDoNotFit(*window), std::vector<std::string>());
}

TEST_F(BriefsWindowLayout, isCentredOnTheScreen) {
    ASSERT_TRUE(showActive(openWindow()));
    // The frame is measured with its title bar, against the part of the screen left free by
    // panels. Centres are whole pixels, so an odd difference in size cannot be split evenly; the
    // total of 2 leaves room for one pixel each way.
    const QPoint offset =
        window->frameGeometry().center() - window->screen()->availableGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2);
}

TEST_F(BriefsWindowLayout, showsTheCaptionAndTheControlsTexts) {
    ASSERT_TRUE(showActive(openWindow()));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tessaril"));
    EXPECT_EQ(button("add").text(), QStringLiteral("Add"));
    EXPECT_EQ(button("exit").text(), QStringLiteral("Exit"));
    EXPECT_EQ(button("file").text(), QStringLiteral("File..."));
    EXPECT_EQ(label("headlineLabel").text(), QStringLiteral("Headline:"));
    EXPECT_EQ(label("bylineLabel").text(), QStringLiteral("Byline:"));
    EXPECT_EQ(label("storyLabel").text(), QStringLiteral("Story:"));
    EXPECT_EQ(lineField("headline").text(), QString());
    EXPECT_EQ(lineField("byline").text(), QString());
    EXPECT_EQ(storyText(), QString());
}

// Qt can take a control's accessible name from the label that has it as its buddy, and the
// expected names are the labels' texts, colon included.
TEST_F(BriefsWindowLayout, labelsNameTheirFieldsForScreenReaders) {
    ASSERT_TRUE(showActive(openWindow()));
    for (const auto& [field, name] :
         {std::pair{"headline", "Headline:"}, std::pair{"byline", "Byline:"},
          std::pair{"story", "Story:"}}) {
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(&control<QWidget>(field));
        // This must stop the test, because the next line uses the pointer.
        ASSERT_NE(accessible, nullptr) << field;
        EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromLatin1(name)) << field;
    }
}

TEST_F(BriefsWindowLayout, carriesTheProgramIconInItsSmallAndLargeSizes) {
    ASSERT_TRUE(showActive(openWindow()));
    const QList<QSize> sizes = window->windowIcon().availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    // An icon can list a size and still fail to draw, so a pixmap is made as well.
    EXPECT_FALSE(window->windowIcon().pixmap(32).toImage().isNull());
}

TEST_F(BriefsWindowLayout, theStoryWrapsLongLinesInsteadOfScrollingSideways) {
    ASSERT_TRUE(showActive(openWindow()));
    // The 1000 characters hold no line break, so they stay one block however wide the control is.
    // Only wrapping can raise the line count of that block above 1.
    story().setPlainText(QStringLiteral("word ").repeated(200));
    // Lets pending layout and scroll bar updates run before they are checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(story().document()->blockCount(), 1);
    EXPECT_GT(story().document()->firstBlock().layout()->lineCount(), 1);
    EXPECT_FALSE(story().horizontalScrollBar()->isVisible());
    EXPECT_TRUE(story().verticalScrollBar()->isVisible());
}

}  // namespace
}  // namespace tessaril::test
