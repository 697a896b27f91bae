// The main window's look: a fixed form in dialog units of the desktop's font,
// within the screen, whose controls neither overlap nor cut their texts short
// at any font size, with its texts and icon.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QWindow>
#include <map>
#include <numeric>
#include <tuple>

#include "BriefsWindowFixture.h"
#include "FormLayout.h"
#include "app/gui/DialogUnits.h"
#include "support/ApplicationFont.h"
#include "support/CaseName.h"
#include "support/GuiEvents.h"

namespace tessaril::test {
namespace {

// Measures the shown window and its controls and compares them with a form given in dialog units,
// which DialogUnits turns into pixels for a font. The parameterized tests set the application's
// font before the window is made and repeat the same checks at several sizes; the plain tests
// cover resizing, an oversized font, window flags, texts, icon and what screen readers are told.
// Geometry is read after showActive(), or after processEvents() when a test has changed the size
// or the text, because layouts settle through events. The exception is the proportion test, which
// reads forms that are never shown.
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
    // A member is constructed before the test body runs, so the font is in place when openWindow()
    // builds the window. TearDown() destroys the window before this member goes.
    ApplicationFont desktopFont{GetParam().pointSize};
};

TEST_P(BriefsWindowInTheDesktopsFont, startsAt366By278DialogUnitsOfThatFontAndCanBeResized) {
    ASSERT_TRUE(showActive(openWindow()));
    EXPECT_EQ(window->font().family(), QApplication::font().family());
    EXPECT_EQ(window->font().pointSizeF(), GetParam().pointSize);
    // The expected size is computed from the application's font and not from the window's, so a
    // window that measured itself with another font would fail.
    const QSize client = DialogUnits(QApplication::font()).toPixels(QSize(366, 278));
    EXPECT_EQ(window->size(), client);
    // A fixed-size window would have its minimum, its size and its maximum equal. QWIDGETSIZE_MAX
    // is Qt's value for no upper limit.
    EXPECT_LT(window->minimumSize().width(), client.width());
    EXPECT_LT(window->minimumSize().height(), client.height());
    EXPECT_EQ(window->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

// The rectangles of the fixed form that the layout took the place of, from
// the top down; the buttons share the last row. The headline's and byline's
// labels, whose text is left-aligned, now run the fields' width; the story's
// shares its row with the note.
struct FixedPlace {
    const char* control;
    // Left, top, width and height in dialog units. The headline's {7, 17, 352, 12} runs from 7 to
    // 359, which leaves a margin of 7 in a form 366 wide.
    QRect dialogRect;
};

// The order matters, because the test compares each row with the one before it. The add button
// stands for the whole button row: it ends at 257 + 14 = 271, which leaves 7 below it in a form
// 278 high.
const std::vector<FixedPlace> kFixedRows{
    {"headlineLabel", {7, 7, 352, 8}}, {"headline", {7, 17, 352, 12}},
    {"bylineLabel", {7, 34, 352, 8}},  {"byline", {7, 44, 352, 12}},
    {"storyLabel", {7, 61, 158, 8}},   {"story", {7, 71, 352, 167}},
    {"path", {7, 241, 352, 11}},       {"add", {39, 257, 72, 14}},
};
// Add ends at 39 + 72 = 111 and Exit starts at 145, a gap of 34; Exit ends at 217 and File starts
// at 251, again 34.
const std::vector<FixedPlace> kFixedButtons{
    {"add", {39, 257, 72, 14}}, {"exit", {145, 257, 72, 14}}, {"file", {251, 257, 72, 14}}};

// Each control where the fixed form had it, as wide and as far apart; a row
// that the style needs taller than the form made it is as tall as the style
// asks, and the story gives up what that takes.
TEST_P(BriefsWindowInTheDesktopsFont, atItsFirstSizeHasEachControlWhereTheFixedFormHadIt) {
    ASSERT_TRUE(showActive(openWindow()));
    const DialogUnits units(window->font());
    for (const FixedPlace& place : kFixedButtons) {
        const QRect fixed = units.toPixels(place.dialogRect);
        const QRect laidOut = control<QWidget>(place.control).geometry();
        EXPECT_EQ(laidOut.left(), fixed.left()) << place.control;
        EXPECT_EQ(laidOut.width(), fixed.width()) << place.control;
        // The bottom edge is compared and not the top, because a style that needs a taller button
        // lets the row grow upward from its fixed lower edge.
        EXPECT_EQ(laidOut.bottom(), fixed.bottom()) << place.control;
    }
    for (auto row = kFixedRows.begin(); row != kFixedRows.end(); ++row) {
        const QWidget& laidOut = control<QWidget>(row->control);
        const QRect fixed = units.toPixels(row->dialogRect);
        EXPECT_EQ(laidOut.x(), fixed.x()) << row->control;
        EXPECT_EQ(laidOut.width(), fixed.width()) << row->control;
        // The string_view makes this compare characters; two plain `const char*` would be compared
        // by address. The story is left out because its height shrinks by whatever the taller rows
        // take.
        if (row->control != std::string_view("story")) {
            EXPECT_EQ(laidOut.height(), std::max(fixed.height(), laidOut.sizeHint().height()))
                << row->control;
        }
        if (row != kFixedRows.begin()) {
            const QRect fixedAbove = units.toPixels(std::prev(row)->dialogRect);
            const QRect above = control<QWidget>(std::prev(row)->control).geometry();
            // The gap is compared and not the position, since a taller row above moves the later
            // ones down. Between the story's label and the story it is 71 - (61 + 8) = 2 dialog
            // units. QRect::bottom() lies one pixel inside the rectangle, but that offset is the
            // same on both sides.
            EXPECT_EQ(laidOut.y() - above.bottom(), fixed.y() - fixedAbove.bottom())
                << row->control;
        } else {
            // The first row has none above it, so it is held to the form's top edge and anchors
            // the gaps that follow.
            EXPECT_EQ(laidOut.y(), fixed.y()) << row->control;
        }
    }
}

TEST_P(BriefsWindowInTheDesktopsFont, noControlOverlapsAnotherOrTheFormsEdge) {
    ASSERT_TRUE(showActive(openWindow()));
    // Comparing with an empty list, and not just testing for emptiness, makes a failure print the
    // entries that were found.
    EXPECT_EQ(overlappingControls(*window), std::vector<std::string>());
}

TEST_P(BriefsWindowInTheDesktopsFont, everyLabelAndButtonShowsItsTextWhole) {
    // Set before openWindow(), which writes this path to the settings file. The window only has to
    // show the path here, so the document need not exist.
    outputPath = "/home/ann.carver/Documents/Harbour News/Briefs.htm";
    ASSERT_TRUE(showActive(openWindow()));
    // Makes sure that the label holds the full path. If it held a shortened one, the fit check
    // below would pass without having tested the long text.
    ASSERT_EQ(label("path").text(), QString::fromStdString(outputPath));
    EXPECT_EQ(textsThatDoNotFit(*window), std::vector<std::string>());
}

TEST_P(BriefsWindowInTheDesktopsFont, liesWithinTheScreensFreeArea) {
    ASSERT_TRUE(showActive(openWindow()));
    // frameGeometry() includes the title bar and borders, and availableGeometry() leaves out the
    // desktop's panels, so this is stricter than comparing the client area with the screen.
    EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()));
}

INSTANTIATE_TEST_SUITE_P(BriefsWindow, BriefsWindowInTheDesktopsFont,
                         testing::Values(FontSize{"At8Points", 8}, FontSize{"At10Points", 10},
                                         FontSize{"At14Points", 14}, FontSize{"At20Points", 20}),
                         caseName);

TEST_F(BriefsWindowLayout, growsWithTheDesktopsFontInProportionToItsDialogUnits) {
    // The font and the form live for one call. The form is destroyed first, being declared last,
    // and the values returned are independent of both.
    const auto sizeAt = [this](double pointSize) {
        const ApplicationFont desktopFont(pointSize);
        // Built directly and never shown, so the size is the one that the constructor gave it.
        const BriefsWindow form(settingsFile, fileStore);
        return std::pair{form.size(), DialogUnits(form.font())};
    };
    const auto [small, smallUnits] = sizeAt(10);
    const auto [large, largeUnits] = sizeAt(14);
    EXPECT_GT(large.width(), small.width());
    EXPECT_GT(large.height(), small.height());
    // Width and height are compared separately, because the average character width and the
    // character height need not grow by the same factor. The casts avoid integer division, which
    // would turn a ratio such as 700 / 500 into 1. The tolerance absorbs rounding to whole pixels.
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
    // The window must shrink by choosing a smaller font and keep its proportions: its size is
    // still 366 by 278 dialog units, now of the reduced font.
    EXPECT_EQ(window->size(), DialogUnits(window->font()).toPixels(QSize(366, 278)));
    EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()));
    EXPECT_EQ(overlappingControls(*window), std::vector<std::string>());
    EXPECT_EQ(textsThatDoNotFit(*window), std::vector<std::string>());
}

TEST_F(BriefsWindowLayout, madeLargerGivesTheRoomToTheStoryAndSpreadsTheButtons) {
    ASSERT_TRUE(showActive(openWindow()));
    // Takes a copy of the rectangles by name, so that the state before the resize can still be
    // compared after it.
    const auto geometries = [this] {
        std::map<std::string, QRect> found;
        for (const char* name :
             {"headline", "byline", "story", "path", "add", "exit", "file", "menuButton"}) {
            found[name] = control<QWidget>(name).geometry();
        }
        return found;
    };
    const std::map<std::string, QRect> first = geometries();
    const QSize more(300, 200);
    window->resize(window->size() + more);
    // The layout places the controls anew when the resize is processed, so reading the geometry
    // before this could give the old positions.
    QCoreApplication::processEvents();
    const std::map<std::string, QRect> larger = geometries();

    // The story takes the full 300 by 200, which leaves no added height for the other rows.
    EXPECT_EQ(larger.at("story").size(), first.at("story").size() + more);
    for (const char* field : {"headline", "byline", "path"}) {
        EXPECT_EQ(larger.at(field).width(), first.at(field).width() + more.width()) << field;
        EXPECT_EQ(larger.at(field).height(), first.at(field).height()) << field;
    }
    for (const char* button : {"add", "exit", "file", "menuButton"}) {
        EXPECT_EQ(larger.at(button).size(), first.at(button).size()) << button;
        // The buttons keep their size and stay the same distance from the lower edge, so they move
        // down by the 200 that the window grew.
        EXPECT_EQ(larger.at(button).bottom(), first.at(button).bottom() + more.height()) << button;
    }
    EXPECT_EQ(larger.at("menuButton").right(), larger.at("story").right());
    // The gaps between the buttons and the form's edges grow alike, so the
    // buttons stay spread across the form as they were.
    const auto gaps = [](const std::map<std::string, QRect>& at) {
        // Four gaps, read from left to right: from the story's left edge to Add, and then between
        // neighbouring buttons up to the menu button.
        return std::vector<int>{at.at("add").left() - at.at("story").left(),
                                at.at("exit").left() - at.at("add").right(),
                                at.at("file").left() - at.at("exit").right(),
                                at.at("menuButton").left() - at.at("file").right()};
    };
    const std::vector<int> before = gaps(first);
    const std::vector<int> after = gaps(larger);
    const int room = std::accumulate(before.begin(), before.end(), 0);
    for (std::size_t gap = 0; gap < before.size(); ++gap) {
        // The added width is shared in proportion to the gaps. If they summed to 150, the factor
        // would be 1 + 300 / 150 = 3, and a gap of 30 would become 90; the sum would become 450,
        // which is the old 150 plus the new 300. The tolerance of 1.5 allows for whole pixels.
        EXPECT_NEAR(after[gap], before[gap] * (1 + double(more.width()) / room), 1.5)
            << "gap " << gap;
    }
}

TEST_P(BriefsWindowInTheDesktopsFont, atItsSmallestSizeStillShowsEveryTextWholeAndNothingOverlaps) {
    outputPath = "/home/ann.carver/Documents/Harbour News/Briefs.htm";
    ASSERT_TRUE(showActive(openWindow()));
    window->resize(window->minimumSize());
    QCoreApplication::processEvents();
    // Confirms that the window really took its minimum size; otherwise the checks below would
    // judge a roomier form.
    EXPECT_EQ(window->size(), window->minimumSize());
    EXPECT_EQ(overlappingControls(*window), std::vector<std::string>());
    EXPECT_EQ(textsThatDoNotFit(*window), std::vector<std::string>());
    // Even at this size the story must leave room for one whole line of text.
    EXPECT_GE(story().viewport()->height(), story().fontMetrics().lineSpacing());
}

TEST_F(BriefsWindowLayout, isANormalTopLevelWindowThatCanBeMinimizedAndIsModalToNothing) {
    ASSERT_TRUE(showActive(openWindow()));
    // A QDialog is of type Qt::Dialog by default, so this holds only if the window asks for the
    // other type.
    EXPECT_EQ(window->windowType(), Qt::Window);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->windowHandle()->modality(), Qt::NonModal);
    window->showMinimized();
    // Minimizing is up to the desktop and may take effect after the call returns, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([this] { return window->isMinimized(); }, 2000));
}

TEST_F(BriefsWindowLayout, isCentredOnTheScreen) {
    ASSERT_TRUE(showActive(openWindow()));
    const QPoint offset =
        window->frameGeometry().center() - window->screen()->availableGeometry().center();
    // Centres are whole pixels, so rounding may shift each axis a little; the two distances
    // together may come to 2.
    EXPECT_LE(offset.manhattanLength(), 2);
}

TEST_F(BriefsWindowLayout, showsTheCaptionAndTheControlsTexts) {
    ASSERT_TRUE(showActive(openWindow()));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tessaril"));
    // Each text as it always was, with its Alt key marked.
    EXPECT_EQ(button("add").text(), QStringLiteral("&Add"));
    // The ampersand marks the letter after it, so Exit answers to Alt+X and not to Alt+E.
    EXPECT_EQ(button("exit").text(), QStringLiteral("E&xit"));
    EXPECT_EQ(button("file").text(), QStringLiteral("&File..."));
    EXPECT_EQ(label("headlineLabel").text(), QStringLiteral("&Headline:"));
    EXPECT_EQ(label("bylineLabel").text(), QStringLiteral("&Byline:"));
    EXPECT_EQ(label("storyLabel").text(), QStringLiteral("&Story:"));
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
        // The name comes out without the ampersand: the label's "&Headline:" is read as
        // "Headline:".
        EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromLatin1(name)) << field;
    }
}

// A screen reader reads each control by its name as before, and its Alt key:
// a field's as its accelerator, a button's as the key of its press action.
TEST_F(BriefsWindowLayout, tellsScreenReadersTheAltKeyOfEachFieldAndButton) {
    ASSERT_TRUE(showActive(openWindow()));
    const auto accessible = [this](const char* name) {
        QAccessibleInterface* found =
            QAccessible::queryAccessibleInterface(&control<QWidget>(name));
        // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
        // lambda that returns one.
        EXPECT_NE(found, nullptr) << name;
        return found;
    };
    for (const auto& [field, name, key] :
         {std::tuple{"headline", "Headline:", "Alt+H"}, std::tuple{"byline", "Byline:", "Alt+B"},
          std::tuple{"story", "Story:", "Alt+S"}}) {
        EXPECT_EQ(accessible(field)->text(QAccessible::Name), QString::fromLatin1(name)) << field;
        EXPECT_EQ(accessible(field)->text(QAccessible::Accelerator), QString::fromLatin1(key))
            << field;
    }
    for (const auto& [button, name, key] :
         {std::tuple{"add", "Add", "Alt+A"}, std::tuple{"exit", "Exit", "Alt+X"},
          std::tuple{"file", "File...", "Alt+F"}}) {
        EXPECT_EQ(accessible(button)->text(QAccessible::Name), QString::fromLatin1(name)) << button;
        QAccessibleActionInterface* actions = accessible(button)->actionInterface();
        ASSERT_NE(actions, nullptr) << button;
        // The whole list is compared, so a second key bound to the press action would fail as well
        // as a missing one.
        EXPECT_EQ(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                  QStringList{QString::fromLatin1(key)})
            << button;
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
    // A thousand characters without a line break, far more than one line of the field can hold.
    story().setPlainText(QStringLiteral("word ").repeated(200));
    QCoreApplication::processEvents();
    // One block and several layout lines together mean that the text was wrapped for display and
    // that no line break was put into it.
    EXPECT_EQ(story().document()->blockCount(), 1);
    EXPECT_GT(story().document()->firstBlock().layout()->lineCount(), 1);
    EXPECT_FALSE(story().horizontalScrollBar()->isVisible());
    EXPECT_TRUE(story().verticalScrollBar()->isVisible());
}

}  // namespace
}  // namespace tessaril::test
