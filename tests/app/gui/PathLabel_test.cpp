// The document's path label alone: what it shows of a path as its size and
// font change, its tooltip, and its name for screen readers.
#include "app/gui/PathLabel.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <functional>

#include "support/CaseName.h"

namespace tessaril {
namespace {

// 231 characters: 15, then 8 times 26, then 8. The fixture's label of 400 pixels has less than two
// pixels for each, so the path has to be cut.
const QString kLongPath = QStringLiteral("/home/reporter/") +
                          QStringLiteral("a folder with a long name/").repeated(8) +
                          QStringLiteral("News.htm");

// The label in a window of its own, framed and centred as the main window
// shows it.
class PathLabelTest : public testing::Test {
protected:
    QWidget window;
    // The window is the label's parent and deletes it, so the reference needs no clean-up of its
    // own. The window is declared first because the label is built on it.
    PathLabel& label = *new PathLabel(&window);

    PathLabelTest() {
        label.setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label.setAlignment(Qt::AlignCenter);
        label.resize(400, 24);
        window.resize(800, 100);
        window.show();
    }

    // Measures the text as the label now holds it, which is the cut form once a path has been
    // shortened.
    [[nodiscard]] int shownWidth() const {
        return label.fontMetrics().horizontalAdvance(label.text());
    }
    // The frame is already outside contentsRect(); the margin is not, and is taken off on both
    // sides.
    [[nodiscard]] int roomForText() const {
        return label.contentsRect().width() - 2 * label.margin();
    }
};

// Needs a font sized in points: for one sized in pixels, pointSizeF() is -1 and there is nothing
// to double.
QFont doubled(QFont font) {
    font.setPointSizeF(font.pointSizeF() * 2);
    return font;
}

// The change comes after setPath, and the test does not set the path again, so the label itself
// has to fit its text to the new size or font.
struct LabelChange {
    const char* name;
    std::function<void(PathLabel&)> change;
};

void PrintTo(const LabelChange& row, std::ostream* out) {
    *out << row.name;
}

class PathLabelCut : public PathLabelTest, public testing::WithParamInterface<LabelChange> {};

TEST_P(PathLabelCut, aLongPathInTheMiddleSoThatItsEndsStayAndItFits) {
    label.setPath(kLongPath);
    GetParam().change(label);

    // The whole path has the same two ends, so this check is what tells a path that was cut from
    // one that was left alone.
    EXPECT_NE(label.text(), kLongPath);
    EXPECT_TRUE(label.text().startsWith(QStringLiteral("/home/"))) << label.text().toStdString();
    EXPECT_TRUE(label.text().endsWith(QStringLiteral("/News.htm"))) << label.text().toStdString();
    EXPECT_LE(shownWidth(), roomForText());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PathLabelCut,
    testing::Values(LabelChange{"asSet", [](PathLabel&) {}},
                    LabelChange{"narrowed", [](PathLabel& label) { label.resize(200, 24); }},
                    LabelChange{"inABiggerFont",
                                [](PathLabel& label) { label.setFont(doubled(label.font())); }},
                    LabelChange{"inAWindowWithABiggerFont",
                                [](PathLabel& label) {
                                    // The font is set on the parent alone. The label has none of
                                    // its own and takes it over, so it must also fit its text
                                    // again when its font changes by inheritance.
                                    QWidget& window = *label.parentWidget();
                                    window.setFont(doubled(window.font()));
                                }}),
    test::caseName);

struct WholePath {
    const char* name;
    QString path;
    std::function<void(PathLabel&)> change;
};

void PrintTo(const WholePath& row, std::ostream* out) {
    *out << row.name;
}

class PathLabelWhole : public PathLabelTest, public testing::WithParamInterface<WholePath> {};

TEST_P(PathLabelWhole, showsAPathThatFitsAsItIs) {
    // The label starts narrow so that the long path is cut before its row widens the label.
    // Getting the whole path back then shows that the label remembers it apart from the text it
    // displays.
    label.resize(100, 24);
    label.setPath(GetParam().path);
    GetParam().change(label);
    EXPECT_EQ(label.text(), GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PathLabelWhole,
    testing::Values(WholePath{"short", QStringLiteral("Briefs.htm"), [](PathLabel&) {}},
                    WholePath{"empty", QString(), [](PathLabel&) {}},
                    WholePath{"longInAWideEnoughLabel", kLongPath,
                              [](PathLabel& label) {
                                  // The label's width of 100 is added to the text's as room for
                                  // frame and margins: a path 1500 pixels long gets a label of
                                  // 1600.
                                  label.resize(label.fontMetrics().horizontalAdvance(kLongPath) +
                                                   label.width(),
                                               24);
                              }}),
    test::caseName);

// A path may hold what looks like markup.
const QString kMarkupPath = QStringLiteral("/tmp/<b>Bold</b> & Co/<i>News</i>.htm");

TEST_F(PathLabelTest, showsAPathAsPlainText) {
    label.setPath(kMarkupPath);
    // With QLabel's default format, the tags in this path could be taken as markup and vanish from
    // what is shown.
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    EXPECT_EQ(label.text(), kMarkupPath);
}

TEST_F(PathLabelTest, namesTheDocumentForScreenReaders) {
    label.setPath(kMarkupPath);
    const QString name = QStringLiteral("Document: ") + kMarkupPath;
    EXPECT_EQ(label.accessibleName(), name);
    // Asks through the interface that screen readers use, as well as the property above. Qt keeps
    // the returned object, so it is not deleted here.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&label);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), name);
}

// What a tooltip's label shows: its text, or what that text reads as once
// laid out, when the label takes it as markup.
QString shownByToolTip(const QLabel& tip) {
    // AutoText leaves the choice to a guess from the text, so the same guess is made here. A path
    // escaped for markup, with &lt; for <, then compares equal to the plain one.
    const bool markup = tip.textFormat() == Qt::RichText ||
                        (tip.textFormat() == Qt::AutoText && Qt::mightBeRichText(tip.text()));
    return markup ? QTextDocumentFragment::fromHtml(tip.text()).toPlainText() : tip.text();
}

QLabel* visibleToolTip() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // Qt shows tooltips in a private widget that can be found by this object name. One that is
        // hidden may still exist, hence the check that it is visible.
        if (widget->objectName() == QStringLiteral("qtooltip_label") && widget->isVisible()) {
            return qobject_cast<QLabel*>(widget);
        }
    }
    return nullptr;
}

TEST_F(PathLabelTest, showsTheWholePathAsItIsInItsToolTip) {
    label.resize(100, 24);
    // This path has 37 characters, under three pixels each at this width, so the tooltip has to
    // come from the path and not from the text that the label shows.
    label.setPath(kMarkupPath);
    EXPECT_EQ(label.toolTip(), kMarkupPath);

    const QPoint inside = label.rect().center();
    // Sent straight to the label, so the test needs neither a real pointer nor the delay before a
    // tooltip. The event takes the position in the label and on the screen.
    QHelpEvent request(QEvent::ToolTip, inside, label.mapToGlobal(inside));
    QApplication::sendEvent(&label, &request);
    ASSERT_TRUE(QTest::qWaitFor([] { return visibleToolTip() != nullptr; }, 2000));
    const QString shown = shownByToolTip(*visibleToolTip());
    // The text has been copied by now, so the tooltip can go. Hiding it before the check keeps it
    // from staying up if the check fails.
    QToolTip::hideText();
    EXPECT_EQ(shown, kMarkupPath);
}

}  // namespace
}  // namespace tessaril
