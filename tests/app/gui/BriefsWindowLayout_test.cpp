// The main window's look: a fixed form in dialog units of the desktop's font,
// within the screen, whose controls neither overlap nor cut their texts short
// at any font size, with its texts and icon.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include "BriefsWindowFixture.h"
#include "FormLayout.h"
#include "app/gui/DialogUnits.h"
#include "support/ApplicationFont.h"
#include "support/CaseName.h"
#include "support/GuiEvents.h"

namespace tessaril::test {
namespace {

class BriefsWindowLayout : public BriefsWindowTest {};

struct FontSize {
    const char* name;
    double pointSize;
};

void PrintTo(const FontSize& row, std::ostream* out) {
    *out << row.name;
}

// The desktop's font at the size the user chose: the screen has room for the
// form at each of these sizes.
class BriefsWindowInTheDesktopsFont : public BriefsWindowLayout,
                                      public testing::WithParamInterface<FontSize> {
public:
    ApplicationFont desktopFont{GetParam().pointSize};
};

TEST_P(BriefsWindowInTheDesktopsFont, hasAFixedSizeOf366By278DialogUnitsOfThatFont) {
    ASSERT_TRUE(showActive(openWindow()));
    EXPECT_EQ(window->font().family(), QApplication::font().family());
    EXPECT_EQ(window->font().pointSizeF(), GetParam().pointSize);
    const QSize client = DialogUnits(QApplication::font()).toPixels(QSize(366, 278));
    EXPECT_EQ(window->size(), client);
    EXPECT_EQ(window->minimumSize(), client);
    EXPECT_EQ(window->maximumSize(), client);
}

TEST_P(BriefsWindowInTheDesktopsFont, noControlOverlapsAnotherOrTheFormsEdge) {
    ASSERT_TRUE(showActive(openWindow()));
    EXPECT_EQ(overlappingControls(*window), std::vector<std::string>());
}

TEST_P(BriefsWindowInTheDesktopsFont, everyLabelAndButtonShowsItsTextWhole) {
    outputPath = "/home/ann.carver/Documents/Harbour News/Briefs.htm";
    ASSERT_TRUE(showActive(openWindow()));
    ASSERT_EQ(label("path").text(), QString::fromStdString(outputPath));
    EXPECT_EQ(textsThatDoNotFit(*window), std::vector<std::string>());
}

TEST_P(BriefsWindowInTheDesktopsFont, liesWithinTheScreensFreeArea) {
    ASSERT_TRUE(showActive(openWindow()));
    EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()));
}

INSTANTIATE_TEST_SUITE_P(BriefsWindow, BriefsWindowInTheDesktopsFont,
                         testing::Values(FontSize{"At8Points", 8}, FontSize{"At10Points", 10},
                                         FontSize{"At14Points", 14}, FontSize{"At20Points", 20}),
                         caseName);

TEST_F(BriefsWindowLayout, growsWithTheDesktopsFontInProportionToItsDialogUnits) {
    const auto sizeAt = [this](double pointSize) {
        const ApplicationFont desktopFont(pointSize);
        const BriefsWindow form(settingsFile, fileStore);
        return std::pair{form.size(), DialogUnits(form.font())};
    };
    const auto [small, smallUnits] = sizeAt(10);
    const auto [large, largeUnits] = sizeAt(14);
    EXPECT_GT(large.width(), small.width());
    EXPECT_GT(large.height(), small.height());
    EXPECT_NEAR(double(large.width()) / small.width(),
                double(largeUnits.averageCharWidth()) / smallUnits.averageCharWidth(), 0.01);
    EXPECT_NEAR(double(large.height()) / small.height(),
                double(largeUnits.charHeight()) / smallUnits.charHeight(), 0.01);
}

// A font so large that the form would not fit even on a large screen.
TEST_F(BriefsWindowLayout, makesADesktopFontTooLargeForTheScreenSmallerUntilTheWindowFits) {
    const ApplicationFont desktopFont(60);
    outputPath = "/home/ann.carver/Documents/Harbour News/Briefs.htm";
    ASSERT_TRUE(showActive(openWindow()));
    EXPECT_LT(window->font().pointSizeF(), 60);
    EXPECT_EQ(window->size(), DialogUnits(window->font()).toPixels(QSize(366, 278)));
    EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()));
    EXPECT_EQ(overlappingControls(*window), std::vector<std::string>());
    EXPECT_EQ(textsThatDoNotFit(*window), std::vector<std::string>());
}

TEST_F(BriefsWindowLayout, isCentredOnTheScreen) {
    ASSERT_TRUE(showActive(openWindow()));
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

TEST_F(BriefsWindowLayout, labelsNameTheirFieldsForScreenReaders) {
    ASSERT_TRUE(showActive(openWindow()));
    for (const auto& [field, name] :
         {std::pair{"headline", "Headline:"}, std::pair{"byline", "Byline:"},
          std::pair{"story", "Story:"}}) {
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(&control<QWidget>(field));
        ASSERT_NE(accessible, nullptr) << field;
        EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromLatin1(name)) << field;
    }
}

TEST_F(BriefsWindowLayout, carriesTheProgramIconInItsSmallAndLargeSizes) {
    ASSERT_TRUE(showActive(openWindow()));
    const QList<QSize> sizes = window->windowIcon().availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    EXPECT_FALSE(window->windowIcon().pixmap(32).toImage().isNull());
}

TEST_F(BriefsWindowLayout, theStoryWrapsLongLinesInsteadOfScrollingSideways) {
    ASSERT_TRUE(showActive(openWindow()));
    story().setPlainText(QStringLiteral("word ").repeated(200));
    QCoreApplication::processEvents();
    EXPECT_EQ(story().document()->blockCount(), 1);
    EXPECT_GT(story().document()->firstBlock().layout()->lineCount(), 1);
    EXPECT_FALSE(story().horizontalScrollBar()->isVisible());
    EXPECT_TRUE(story().verticalScrollBar()->isVisible());
}

}  // namespace
}  // namespace tessaril::test
