// The main window's look: the form's controls where its template puts them,
// in dialog units of the window's font, with their texts and the icon.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include "BriefsWindowFixture.h"
#include "support/CaseName.h"
#include "support/GuiEvents.h"
#include "ui/DialogUnits.h"

namespace tessaril::test {
namespace {

struct Placement {
    const char* name;
    QRect dialogRect;
};

void PrintTo(const Placement& row, std::ostream* out) {
    *out << row.name;
}

class ControlPlacement : public BriefsWindowTest, public testing::WithParamInterface<Placement> {};

TEST_P(ControlPlacement, followsTheTemplateInDialogUnitsOfTheFont) {
    ASSERT_TRUE(showActive(openWindow()));
    const auto* control = window->findChild<QWidget*>(QString::fromLatin1(GetParam().name));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->geometry(), DialogUnits(window->font()).toPixels(GetParam().dialogRect));
}

INSTANTIATE_TEST_SUITE_P(
    BriefsWindow, ControlPlacement,
    testing::Values(Placement{"add", {39, 257, 72, 14}}, Placement{"exit", {145, 257, 72, 14}},
                    Placement{"headline", {7, 17, 352, 12}}, Placement{"story", {7, 71, 352, 167}},
                    Placement{"headlineLabel", {7, 7, 158, 8}},
                    Placement{"byline", {7, 44, 352, 12}},
                    Placement{"bylineLabel", {7, 34, 158, 8}},
                    Placement{"storyLabel", {7, 61, 158, 8}}, Placement{"file", {251, 257, 72, 14}},
                    Placement{"path", {7, 241, 352, 11}}),
    caseName);

class BriefsWindowLayout : public BriefsWindowTest {};

TEST_F(BriefsWindowLayout, hasTheTemplatesFixedClientSizeInThe8PointDialogFont) {
    ASSERT_TRUE(showActive(openWindow()));
    EXPECT_EQ(window->font().pointSize(), 8);
    const QSize client = DialogUnits(window->font()).toPixels(QSize(366, 278));
    EXPECT_EQ(window->size(), client);
    EXPECT_EQ(window->minimumSize(), client);
    EXPECT_EQ(window->maximumSize(), client);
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

TEST_F(BriefsWindowLayout, thePathLabelShowsTheStoredOutputPath) {
    outputPath = folder.file("News.htm");
    ASSERT_TRUE(showActive(openWindow()));
    EXPECT_EQ(label("path").text(), QString::fromStdString(outputPath));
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
