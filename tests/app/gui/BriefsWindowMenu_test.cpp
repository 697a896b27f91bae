// The main window's own menu: its entries, the ways it opens, and what its
// entries do.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "BriefsWindowFixture.h"
#include "support/CaseName.h"
#include "support/GuiEvents.h"

namespace tessaril::test {
namespace {

// Opens the window's own menu by mouse and keyboard and checks its entries, its place on the
// screen and what choosing an entry does. The helpers find the menu and its entries in the window
// under test and produce the right clicks and Menu key requests that the tables of cases use.
// Where opening a menu or a dialog may block in an event loop of its own, the test looks and acts
// from a timer or from the answer given to ModalBoxes, stores what it saw, and checks it
// afterwards. Most tests need the window to be active first, since the keyboard ways act on the
// focused control.
class WindowMenuTest : public BriefsWindowTest {
public:
    QMenu& windowMenu() { return control<QMenu>("windowMenu"); }

    // The text has to match in full, ampersand and dots included. A missing entry throws, which
    // fails the test and spares callers a null check.
    QAction& entry(const QString& text) {
        for (QAction* action : windowMenu().actions()) {
            if (action->text() == text) {
                return *action;
            }
        }
        throw std::runtime_error("no entry " + text.toStdString());
    }
    QAction& aboutEntry() { return entry(QStringLiteral("&About Tessaril...")); }

    // A right click as the desktop delivers it, through the window.
    void rightClickAt(const QPoint& position) {
        QTest::mouseClick(window->windowHandle(), Qt::RightButton, Qt::NoModifier, position);
    }
    // A point of the form itself, in the gap between Add and Exit.
    QPoint betweenAddAndExit() {
        const QRect add = button("add").geometry();
        // Halfway between the two facing edges: with Add ending at 110 and Exit starting at 146, x
        // is 128. The height is that of Add's centre, so the point lies in the button row but on
        // neither button.
        return {(add.right() + button("exit").geometry().left()) / 2, add.center().y()};
    }

    // The request that Qt makes of the focused control when the Menu key is
    // pressed.
    void pressMenuKey() {
        QWidget* focus = window->focusWidget();
        // The reason is Keyboard, which lets a handler tell this request from a right click. The
        // event carries the same point twice, in the control's coordinates and in the screen's.
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(1, 1),
                                  focus->mapToGlobal(QPoint(1, 1)));
        QCoreApplication::sendEvent(focus, &request);
    }

    unsigned aboutBoxesSeen() const {
        unsigned count = 0;
        for (const SeenBox& box : boxes->seen()) {
            // Boxes are told apart by their title, so another box would not be counted; tests that
            // must rule one out also check the size of seen().
            count += box.title == QStringLiteral("About Tessaril") ? 1U : 0U;
        }
        return count;
    }
};

TEST_F(WindowMenuTest, holdsNewPageViewPageCloseUndoAndStartFeedThenASeparatorAndTheAboutEntry) {
    ASSERT_TRUE(showActive(openWindow()));
    const QList<QAction*> actions = windowMenu().actions();
    // Seven actions: six entries and the separator, which QMenu also lists as an action.
    ASSERT_EQ(actions.size(), 7);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("&New Page..."));
    EXPECT_EQ(actions[1]->text(), QStringLiteral("&View Page"));
    EXPECT_EQ(actions[2]->text(), QStringLiteral("&Close"));
    EXPECT_EQ(actions[3]->text(), QStringLiteral("&Undo Last Add"));
    EXPECT_EQ(actions[4]->text(), QStringLiteral("Start &Feed"));
    EXPECT_TRUE(actions[5]->isSeparator());
    EXPECT_EQ(actions[6]->text(), QStringLiteral("&About Tessaril..."));
    // Undo is offered only after an Add (see BriefsWindowUndo_test), Start
    // Feed only without a feed (BriefsWindowFeed_test).
    for (const QAction* action : {actions[0], actions[1], actions[2], actions[6]}) {
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
    }
}

// The menu can be found: a button with the desktop's menu icon (or, in a
// theme without one, its name) holds it, and tells screen readers what it is.
TEST_F(WindowMenuTest, isHeldByAMenuButtonThatSaysWhatItIs) {
    ASSERT_TRUE(showActive(openWindow()));
    auto& menuButton = control<QToolButton>("menuButton");
    EXPECT_TRUE(menuButton.isVisible());
    EXPECT_EQ(menuButton.menu(), &windowMenu());
    EXPECT_EQ(menuButton.popupMode(), QToolButton::InstantPopup);
    // A theme may offer the icon under either name, and the expected style depends on what the
    // desktop running the test has installed.
    if (QIcon::hasThemeIcon(QStringLiteral("open-menu")) ||
        QIcon::hasThemeIcon(QStringLiteral("open-menu-symbolic"))) {
        EXPECT_FALSE(menuButton.icon().isNull());
        EXPECT_EQ(menuButton.toolButtonStyle(), Qt::ToolButtonIconOnly);
    } else {
        EXPECT_EQ(menuButton.toolButtonStyle(), Qt::ToolButtonTextOnly);
    }
    // The text is expected in both styles, also when only the icon is drawn.
    EXPECT_EQ(menuButton.text(), QStringLiteral("Menu"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&menuButton);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Menu"));
    EXPECT_EQ(accessible->role(), QAccessible::ButtonMenu);
    // Out of the form's Tab order (see BriefsWindowKeyboard_test).
    EXPECT_EQ(menuButton.focusPolicy(), Qt::NoFocus);
}

// The button runs the menu in an event loop of its own until it closes, so
// it is looked at, and closed, from a timer.
TEST_F(WindowMenuTest, aClickOnTheMenuButtonOpensTheWindowMenuUnderIt) {
    ASSERT_TRUE(showActive(openWindow()));
    auto& menuButton = control<QToolButton>("menuButton");
    // Stays empty until the timer has seen the menu open, so having a value doubles as proof that
    // it opened.
    std::optional<QRect> openAt;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, &closer, [this, &openAt] {
        if (windowMenu().isVisible()) {
            // Read before closing, while the menu is still in its place.
            openAt = windowMenu().geometry();
            windowMenu().close();
        }
    });
    // Started before the click, because mouseClick() does not return until the menu is closed, and
    // this timer is what closes it.
    closer.start(10);
    QTest::mouseClick(&menuButton, Qt::LeftButton);

    ASSERT_TRUE(QTest::qWaitFor([&openAt] { return openAt.has_value(); }, 2000));
    // The menu is a window of its own with its geometry in screen coordinates, so the button's
    // rectangle is mapped to the screen before the two are compared.
    const QRect onScreen(menuButton.mapToGlobal(QPoint(0, 0)), menuButton.size());
    // Above the button is accepted as well as below, since a menu with too little room underneath
    // opens upward.
    EXPECT_TRUE(openAt->top() >= onScreen.bottom() || openAt->bottom() <= onScreen.top())
        << "the menu covers its button";
    EXPECT_TRUE(boxes->seen().empty());
    // The button does not accept focus, so the control that had it before the click must still
    // have it.
    EXPECT_EQ(QApplication::focusWidget(), &button("add"));
}

TEST_F(WindowMenuTest, eachEntryHasAnAccessKeyOfItsOwn) {
    ASSERT_TRUE(showActive(openWindow()));
    std::set<QKeySequence> keys;
    std::size_t entries = 0;
    for (const QAction* action : windowMenu().actions()) {
        if (action->isSeparator()) {
            continue;
        }
        ++entries;
        // Gives the key sequence of the marked letter, such as Alt+N for "&New Page...", and an
        // empty one for a text without a mark.
        const QKeySequence key = QKeySequence::mnemonic(action->text());
        EXPECT_FALSE(key.isEmpty()) << action->text().toStdString();
        // insert() reports false for a key that is already in the set, so the message names the
        // second entry that uses it.
        EXPECT_TRUE(keys.insert(key).second) << action->text().toStdString();
    }
    EXPECT_EQ(keys.size(), entries);
    EXPECT_EQ(entries, 6u);
}

struct Opening {
    const char* name;
    std::function<void(WindowMenuTest&)> open;
    // True for the keyboard ways, where no pointer position says where the menu belongs, so it
    // must open at the control with the focus. For right clicks the position is not checked.
    bool atTheFocusedControl;
};

void PrintTo(const Opening& row, std::ostream* out) {
    *out << row.name;
}

class OpensTheWindowMenu : public WindowMenuTest, public testing::WithParamInterface<Opening> {};

TEST_P(OpensTheWindowMenu, outsideTheFields) {
    ASSERT_TRUE(showActive(openWindow()));
    GetParam().open(*this);
    ASSERT_TRUE(QTest::qWaitFor([this] { return windowMenu().isVisible(); }, 2000));
    if (GetParam().atTheFocusedControl) {
        const QWidget* focus = window->focusWidget();
        ASSERT_NE(focus, nullptr);
        // The point (0, height) is the control's lower left corner, so the menu hangs directly
        // beneath it and leaves it readable.
        EXPECT_EQ(windowMenu().pos(), focus->mapToGlobal(QPoint(0, focus->height())));
    }
    windowMenu().close();
    EXPECT_TRUE(boxes->seen().empty());
}

// The rows that set no focus rely on the window starting with it on add. The ones that move it to
// file or exit show that the menu follows the focus and has no fixed place.
INSTANTIATE_TEST_SUITE_P(
    BriefsWindow, OpensTheWindowMenu,
    testing::Values(
        Opening{"RightClickOnTheForm",
                [](WindowMenuTest& test) { test.rightClickAt(test.betweenAddAndExit()); }, false},
        Opening{"RightClickOnALabel",
                [](WindowMenuTest& test) {
                    test.rightClickAt(test.label("headlineLabel").geometry().center());
                },
                false},
        Opening{"RightClickOnAButton",
                [](WindowMenuTest& test) {
                    test.rightClickAt(test.button("file").geometry().center());
                },
                false},
        Opening{
            "ShiftF10OnAButton",
            [](WindowMenuTest& test) { pressKey(*test.window, Qt::Key_F10, Qt::ShiftModifier); },
            true},
        Opening{"ShiftF10OnFile",
                [](WindowMenuTest& test) {
                    test.button("file").setFocus();
                    pressKey(*test.window, Qt::Key_F10, Qt::ShiftModifier);
                },
                true},
        Opening{"MenuKeyOnAButton", [](WindowMenuTest& test) { test.pressMenuKey(); }, true},
        Opening{"MenuKeyOnExit",
                [](WindowMenuTest& test) {
                    test.button("exit").setFocus();
                    test.pressMenuKey();
                },
                true}),
    caseName);

struct FieldOpening {
    const char* name;
    const char* field;
    // Receives the field under test as well, already focused, for the rows that need its position.
    std::function<void(WindowMenuTest&, QWidget& field)> open;
};

void PrintTo(const FieldOpening& row, std::ostream* out) {
    *out << row.name;
}

class FieldKeepsItsOwnMenu : public WindowMenuTest,
                             public testing::WithParamInterface<FieldOpening> {};

TEST_P(FieldKeepsItsOwnMenu, insteadOfTheWindowMenu) {
    ASSERT_TRUE(showActive(openWindow()));
    QWidget& field = control<QWidget>(GetParam().field);
    field.setFocus();
    // The names of the popups are collected, as a field's own menu can be recognised here by not
    // being called "windowMenu".
    std::vector<QString> popups;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, &closer, [&popups] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popups.push_back(popup->objectName());
            popup->close();
        }
    });
    // Running before the menu is opened, so a popup that blocks in its own event loop still gets
    // recorded and closed.
    closer.start(10);
    GetParam().open(*this, field);

    ASSERT_TRUE(QTest::qWaitFor([&popups] { return !popups.empty(); }, 2000));
    // Exactly one popup: the request must not travel on to the window after the field has answered
    // it and open a second menu.
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_NE(popups[0], QStringLiteral("windowMenu"));
    EXPECT_FALSE(windowMenu().isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    BriefsWindow, FieldKeepsItsOwnMenu,
    testing::Values(FieldOpening{"RightClickInTheHeadline", "headline",
                                 [](WindowMenuTest& test, QWidget& field) {
                                     // A right click needs a position, here the middle of the
                                     // field; the Shift+F10 rows go by the focus that the test has
                                     // already set.
                                     test.rightClickAt(field.geometry().center());
                                 }},
                    FieldOpening{"ShiftF10InTheByline", "byline",
                                 [](WindowMenuTest& test, QWidget&) {
                                     pressKey(*test.window, Qt::Key_F10, Qt::ShiftModifier);
                                 }},
                    FieldOpening{"ShiftF10InTheStory", "story",
                                 [](WindowMenuTest& test, QWidget&) {
                                     pressKey(*test.window, Qt::Key_F10, Qt::ShiftModifier);
                                 }}),
    caseName);

TEST_F(WindowMenuTest, choosingTheAboutEntryByItsMnemonicOpensTheAboutBox) {
    ASSERT_TRUE(showActive(openWindow()));
    pressKey(*window, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return windowMenu().isVisible(); }, 2000));
    // In an open menu the marked letter alone chooses the entry, so no Alt is sent.
    QTest::keyClick(&windowMenu(), Qt::Key_A);

    // The box may come up after the key press has returned, so the test waits for it to be
    // recorded.
    ASSERT_TRUE(QTest::qWaitFor([this] { return aboutBoxesSeen() == 1; }, 2000));
    EXPECT_EQ(boxes->seen().size(), 1u);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(WindowMenuTest, clickingTheAboutEntryOpensTheAboutBox) {
    ASSERT_TRUE(showActive(openWindow()));
    rightClickAt(betweenAddAndExit());
    ASSERT_TRUE(QTest::qWaitFor([this] { return windowMenu().isVisible(); }, 2000));
    // actionGeometry() is relative to the menu, which is also what mouseClick() expects for a
    // position in the widget it is given.
    QTest::mouseClick(&windowMenu(), Qt::LeftButton, Qt::NoModifier,
                      windowMenu().actionGeometry(&aboutEntry()).center());

    ASSERT_TRUE(QTest::qWaitFor([this] { return aboutBoxesSeen() == 1; }, 2000));
    EXPECT_EQ(boxes->seen().size(), 1u);
}

TEST_F(WindowMenuTest, closeEndsTheWindowAsTheCloseBoxDoes) {
    openWindow();
    // exec() blocks, so the menu is opened and used from inside its event loop. The waits below
    // process events themselves and therefore work within the timer's call.
    QTimer::singleShot(0, window.get(), [this] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        pressKey(*window, Qt::Key_F10, Qt::ShiftModifier);
        ASSERT_TRUE(QTest::qWaitFor([this] { return windowMenu().isVisible(); }, 2000));
        QTest::keyClick(&windowMenu(), Qt::Key_C);
    });
    // Rejected is also the code of the close box; Exit would have given Accepted.
    EXPECT_EQ(window->exec(), QDialog::Rejected);
    EXPECT_TRUE(boxes->seen().empty());
}

struct AboutClosing {
    const char* name;
    // Acts on the open box, and `code` is the result that the box, not the main window, must end
    // with.
    std::function<void(QWidget& about)> close;
    int code;
};

void PrintTo(const AboutClosing& row, std::ostream* out) {
    *out << row.name;
}

class ClosingTheAboutBox : public WindowMenuTest,
                           public testing::WithParamInterface<AboutClosing> {};

TEST_P(ClosingTheAboutBox, leavesTheMainWindowAndItsFieldsAsTheyWere) {
    ASSERT_TRUE(showActive(openWindow()));
    QTest::keyClicks(&lineField("headline"), QStringLiteral("Rain"));
    QTest::keyClicks(&lineField("byline"), QStringLiteral("By Ann"));
    QTest::keyClicks(&story(), QStringLiteral("It rained."));
    bool heldTheMainWindow = false;
    // Neither Rejected, which is 0, nor Accepted, which is 1, so an answer that never reached the
    // end cannot pass for either.
    int code = -1;
    boxes->setAnswer([&](QWidget& about) {
        // These facts hold only while the box is open, so they are gathered here and checked after
        // it has closed. The box must block the main window, be its child and be the active modal
        // one.
        heldTheMainWindow = about.isModal() && about.parentWidget() == window.get() &&
                            QApplication::activeModalWidget() == &about;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
        GetParam().close(about);
        // Read right after closing, while the box still exists. The cast relies on the About box
        // being a QDialog.
        code = static_cast<QDialog&>(about).result();
    });
    // Triggered directly, since other tests cover choosing the entry from the menu. The count
    // below is checked without a wait, so the box has to be opened and answered within this call.
    aboutEntry().trigger();

    ASSERT_EQ(aboutBoxesSeen(), 1u);
    EXPECT_TRUE(heldTheMainWindow);
    EXPECT_EQ(code, GetParam().code);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(lineField("headline").text(), QStringLiteral("Rain"));
    EXPECT_EQ(lineField("byline").text(), QStringLiteral("By Ann"));
    EXPECT_EQ(storyText(), QStringLiteral("It rained."));
    // Besides the typed texts, the path on display must be unchanged, and the document must not
    // have been created.
    EXPECT_EQ(label("path").text(), QString::fromStdString(outputPath));
    EXPECT_FALSE(fileExists(outputPath));
}

// The OK button and Enter accept the box, while Escape and its close box reject it, which mirrors
// how the main window tells Exit from its close box.
INSTANTIATE_TEST_SUITE_P(
    BriefsWindow, ClosingTheAboutBox,
    testing::Values(AboutClosing{"ClickOnOk",
                                 [](QWidget& about) {
                                     QTest::mouseClick(about.findChild<QPushButton*>("ok"),
                                                       Qt::LeftButton);
                                 },
                                 QDialog::Accepted},
                    AboutClosing{"Enter", [](QWidget& about) { pressKey(about, Qt::Key_Return); },
                                 QDialog::Accepted},
                    AboutClosing{"Escape", [](QWidget& about) { pressKey(about, Qt::Key_Escape); },
                                 QDialog::Rejected},
                    AboutClosing{"CloseBox", [](QWidget& about) { about.close(); },
                                 QDialog::Rejected}),
    caseName);

}  // namespace
}  // namespace tessaril::test
