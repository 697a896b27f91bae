// The main window's system menu: its entries, the ways it opens, and the
// system commands that its entries send.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "BriefsWindowFixture.h"
#include "support/CaseName.h"
#include "support/GuiEvents.h"
#include "ui/DialogUnits.h"
#include "ui/Resources.h"

namespace tessaril::test {
namespace {

// Shared steps for the system menu tests. They are public because the openers in the tables below
// are free lambdas that get the fixture by reference and call them from outside the class.
class SystemMenuTest : public BriefsWindowTest {
public:
    QMenu& systemMenu() { return control<QMenu>("systemMenu"); }

    QAction& entry(unsigned commandId) {
        for (QAction* action : systemMenu().actions()) {
            // Separators are passed over explicitly, since an action without data reads as command
            // 0 and could otherwise match a search for 0.
            if (!action->isSeparator() && action->data().toUInt() == commandId) {
                return *action;
            }
        }
        // GoogleTest reports an exception that leaves a test body as a failure of that test, so
        // callers need no check of their own.
        throw std::runtime_error("no entry with command " + std::to_string(commandId));
    }

    // A right click as the desktop delivers it, through the window.
    void rightClickAt(const QPoint& position) {
        // The click goes to the native window's handle, not to a widget, so Qt itself finds the
        // control under the position and raises the context menu request. The position counts from
        // the window's top left corner.
        QTest::mouseClick(window->windowHandle(), Qt::RightButton, Qt::NoModifier, position);
    }
    // Turns a point in dialog units into window pixels by way of an empty rectangle. With a font 6
    // by 13 pixels, (128, 264) becomes (192, 429).
    QPoint formPoint(int x, int y) {
        return DialogUnits(window->font()).toPixels(QRect(x, y, 0, 0)).topLeft();
    }

    // The request that the desktop platforms make of the focused control when
    // the Menu key is pressed.
    void pressMenuKey() {
        // The window must have a focused control when this is called. The keyboard reason marks
        // the request as one that does not come from the mouse.
        QWidget* focus = window->focusWidget();
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(1, 1),
                                  focus->mapToGlobal(QPoint(1, 1)));
        QCoreApplication::sendEvent(focus, &request);
    }

    // Counts by title, so other boxes are left out. Tests compare the result with the number of
    // all boxes seen to find out whether anything else opened.
    unsigned aboutBoxesSeen() const {
        unsigned count = 0;
        for (const SeenBox& box : boxes->seen()) {
            count += box.title == QStringLiteral("About Tessaril") ? 1 : 0;
        }
        return count;
    }
};

// Checks the commands along with the texts, because the data of an entry is what entry() searches
// by.
TEST_F(SystemMenuTest, endsWithASeparatorAndTheAboutEntryAfterClose) {
    ASSERT_TRUE(showActive(openWindow()));
    const QList<QAction*> actions = systemMenu().actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("&Close"));
    EXPECT_EQ(actions[0]->data().toUInt(), kCloseCommand);
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(actions[2]->text(), QStringLiteral("&About Tessaril..."));
    EXPECT_EQ(actions[2]->data().toUInt(), ID_SYS_ABOUT);
}

// Records what appendAboutEntry asks of a menu.
class RecordingMenu : public SystemMenu {
public:
    std::vector<std::pair<unsigned, std::string>> entries;
    // A separator is kept as command 0 with a dash, so one list holds both kinds of call in the
    // order they were made.
    void appendSeparator() override { entries.emplace_back(0, "-"); }
    void appendCommand(unsigned commandId, std::string_view text) override {
        // Stores the text as a string of its own, so the record does not depend on how long the
        // caller's text lives.
        entries.emplace_back(commandId, text);
    }
};

TEST(AppendAboutEntry, addsASeparatorThenTheEntry) {
    RecordingMenu menu;
    appendAboutEntry(&menu, "&About Tessaril...");
    const std::vector<std::pair<unsigned, std::string>> expected = {
        {0, "-"}, {ID_SYS_ABOUT, "&About Tessaril..."}};
    EXPECT_EQ(menu.entries, expected);
}

TEST(AppendAboutEntry, addsNothingWithoutATextOrWithoutAMenu) {
    RecordingMenu menu;
    appendAboutEntry(&menu, "");
    EXPECT_TRUE(menu.entries.empty());
    // There is no menu to look at afterwards; the test passes if the call returns without
    // crashing.
    appendAboutEntry(nullptr, "&About Tessaril...");
}

// A way to open the system menu. The last field says whether the menu's position is checked: true
// requires the window's corner, and false leaves the position unchecked.
struct Opening {
    const char* name;
    std::function<void(SystemMenuTest&)> open;
    bool atTheWindowsCorner;
};

void PrintTo(const Opening& row, std::ostream* out) {
    *out << row.name;
}

class OpensTheSystemMenu : public SystemMenuTest, public testing::WithParamInterface<Opening> {};

TEST_P(OpensTheSystemMenu, outsideTheFields) {
    ASSERT_TRUE(showActive(openWindow()));
    GetParam().open(*this);
    // The menu may appear only after further events, so the test runs the event loop until it
    // shows, for at most two seconds.
    ASSERT_TRUE(QTest::qWaitFor([this] { return systemMenu().isVisible(); }, 2000));
    if (GetParam().atTheWindowsCorner) {
        // The corner is that of the window's content, below any title bar.
        EXPECT_EQ(systemMenu().pos(), window->mapToGlobal(QPoint(0, 0)));
    }
    systemMenu().close();
    // Closing the menu without a choice must not send a command that opens a box.
    EXPECT_TRUE(boxes->seen().empty());
}

// The two keyboard rows set no focus themselves, so they act on whichever control has it when the
// window opens. The label and button rows click at the centre of the control's geometry, which is
// given in its parent's coordinates.
INSTANTIATE_TEST_SUITE_P(
    BriefsWindow, OpensTheSystemMenu,
    testing::Values(
        Opening{"RightClickOnTheForm",
                [](SystemMenuTest& test) { test.rightClickAt(test.formPoint(128, 264)); }, false},
        Opening{"RightClickOnALabel",
                [](SystemMenuTest& test) {
                    test.rightClickAt(test.label("headlineLabel").geometry().center());
                },
                false},
        Opening{"RightClickOnAButton",
                [](SystemMenuTest& test) {
                    test.rightClickAt(test.button("file").geometry().center());
                },
                false},
        Opening{
            "ShiftF10OnAButton",
            [](SystemMenuTest& test) { pressKey(*test.window, Qt::Key_F10, Qt::ShiftModifier); },
            true},
        Opening{"MenuKeyOnAButton", [](SystemMenuTest& test) { test.pressMenuKey(); }, true}),
    caseName);

// A way to ask for a menu inside a text field, which is named here so that the test can look it up
// and focus it first.
struct FieldOpening {
    const char* name;
    const char* field;
    std::function<void(SystemMenuTest&, QWidget& field)> open;
};

void PrintTo(const FieldOpening& row, std::ostream* out) {
    *out << row.name;
}

class FieldKeepsItsOwnMenu : public SystemMenuTest,
                             public testing::WithParamInterface<FieldOpening> {};

TEST_P(FieldKeepsItsOwnMenu, insteadOfTheSystemMenu) {
    ASSERT_TRUE(showActive(openWindow()));
    QWidget& field = control<QWidget>(GetParam().field);
    // The keyboard rows send their key to the window, so the focus decides which field they are
    // meant for.
    field.setFocus();
    std::vector<QString> popups;
    // A field may run its menu in an event loop of its own, and then the opener would not return
    // until the menu closes. The timer keeps firing inside such a loop, so it can note the popup
    // and close it.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, &closer, [&popups] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            // The name is taken before closing, since a popup may be deleted once it closes.
            popups.push_back(popup->objectName());
            popup->close();
        }
    });
    closer.start(10);
    GetParam().open(*this, field);

    ASSERT_TRUE(QTest::qWaitFor([&popups] { return !popups.empty(); }, 2000));
    // More than one popup would mean that another menu followed the field's own, perhaps the
    // system menu.
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_NE(popups[0], QStringLiteral("systemMenu"));
    EXPECT_FALSE(systemMenu().isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    BriefsWindow, FieldKeepsItsOwnMenu,
    testing::Values(FieldOpening{"RightClickInTheHeadline", "headline",
                                 [](SystemMenuTest& test, QWidget& field) {
                                     test.rightClickAt(field.geometry().center());
                                 }},
                    FieldOpening{"ShiftF10InTheByline", "byline",
                                 [](SystemMenuTest& test, QWidget&) {
                                     pressKey(*test.window, Qt::Key_F10, Qt::ShiftModifier);
                                 }},
                    FieldOpening{"ShiftF10InTheStory", "story",
                                 [](SystemMenuTest& test, QWidget&) {
                                     pressKey(*test.window, Qt::Key_F10, Qt::ShiftModifier);
                                 }}),
    caseName);

// The menu must be visible before the letter is sent to it. A is the mnemonic of "&About
// Tessaril...", and an open menu takes it without Alt.
TEST_F(SystemMenuTest, choosingTheAboutEntryByItsMnemonicOpensTheAboutBox) {
    ASSERT_TRUE(showActive(openWindow()));
    pressKey(*window, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return systemMenu().isVisible(); }, 2000));
    QTest::keyClick(&systemMenu(), Qt::Key_A);

    ASSERT_TRUE(QTest::qWaitFor([this] { return aboutBoxesSeen() == 1; }, 2000));
    EXPECT_EQ(boxes->seen().size(), 1u);
    // The command must leave the main window open.
    EXPECT_TRUE(window->isVisible());
}

TEST_F(SystemMenuTest, clickingTheAboutEntryOpensTheAboutBox) {
    ASSERT_TRUE(showActive(openWindow()));
    rightClickAt(formPoint(128, 264));
    ASSERT_TRUE(QTest::qWaitFor([this] { return systemMenu().isVisible(); }, 2000));
    // The entry's rectangle is in the menu's own coordinates, which is what a click on the menu
    // widget expects.
    QTest::mouseClick(&systemMenu(), Qt::LeftButton, Qt::NoModifier,
                      systemMenu().actionGeometry(&entry(ID_SYS_ABOUT)).center());

    ASSERT_TRUE(QTest::qWaitFor([this] { return aboutBoxesSeen() == 1; }, 2000));
    EXPECT_EQ(boxes->seen().size(), 1u);
}

TEST_F(SystemMenuTest, closeEndsTheWindowAsTheCloseBoxDoes) {
    openWindow();
    // exec() shows the window itself and returns only when it closes, so the steps are queued
    // beforehand and run inside its event loop. C is the mnemonic of "&Close".
    QTimer::singleShot(0, window.get(), [this] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        pressKey(*window, Qt::Key_F10, Qt::ShiftModifier);
        ASSERT_TRUE(QTest::qWaitFor([this] { return systemMenu().isVisible(); }, 2000));
        QTest::keyClick(&systemMenu(), Qt::Key_C);
    });
    // Rejected is also what QDialog gives when its close box is used.
    EXPECT_EQ(window->exec(), QDialog::Rejected);
    EXPECT_TRUE(boxes->seen().empty());
}

// A command sent straight to the window, without the menu, and whether it must open the about box.
struct SystemCommand {
    const char* name;
    unsigned commandId;
    bool opensAbout;
};

void PrintTo(const SystemCommand& row, std::ostream* out) {
    *out << row.name;
}

class SystemCommands : public SystemMenuTest, public testing::WithParamInterface<SystemCommand> {};

TEST_P(SystemCommands, openTheAboutBoxForIds16To31Only) {
    ASSERT_TRUE(showActive(openWindow()));
    window->OnSysCommand(GetParam().commandId);

    EXPECT_EQ(aboutBoxesSeen(), GetParam().opensAbout ? 1u : 0u);
    // The two counts are equal only if no box with another title was opened.
    EXPECT_EQ(boxes->seen().size(), aboutBoxesSeen());
    EXPECT_TRUE(window->isVisible());
}

// The ids that open the box are those that leave 16 when their low four bits are cleared: 26 is
// 0x1A and leaves 0x10, whereas 15 leaves 0 and 32 leaves 0x20. The rows sit on both edges of that
// range. 0xF010 ends in the byte 0x10, so it also shows that the higher bits count.
INSTANTIATE_TEST_SUITE_P(
    BriefsWindow, SystemCommands,
    testing::Values(SystemCommand{"Zero", 0, false}, SystemCommand{"Fifteen", 15, false},
                    SystemCommand{"Sixteen", 16, true}, SystemCommand{"Seventeen", 17, true},
                    SystemCommand{"TwentySix", 26, true}, SystemCommand{"ThirtyOne", 31, true},
                    SystemCommand{"ThirtyTwo", 32, false}, SystemCommand{"Move", 0xF010, false},
                    SystemCommand{"Minimize", 0xF020, false}),
    caseName);

// A way to close the about box and the dialog result it must leave.
struct AboutClosing {
    const char* name;
    std::function<void(QWidget& about)> close;
    int code;
};

void PrintTo(const AboutClosing& row, std::ostream* out) {
    *out << row.name;
}

class ClosingTheAboutBox : public SystemMenuTest,
                           public testing::WithParamInterface<AboutClosing> {};

TEST_P(ClosingTheAboutBox, leavesTheMainWindowAndItsFieldsAsTheyWere) {
    ASSERT_TRUE(showActive(openWindow()));
    // Each field gets a text of its own, so that a loss or a mix-up during the box's life can be
    // seen afterwards.
    QTest::keyClicks(&lineField("headline"), QStringLiteral("Rain"));
    QTest::keyClicks(&lineField("byline"), QStringLiteral("By Ann"));
    QTest::keyClicks(&story(), QStringLiteral("It rained."));
    bool heldTheMainWindow = false;
    // Neither Accepted, which is 1, nor Rejected, which is 0, so the check of the code fails if
    // the answer never got as far as reading the result.
    int code = -1;
    // This answer runs while the box is open, the only time its modality and parent can be seen.
    // The results go into locals that the checks below read after the command has returned.
    boxes->setAnswer([&](QWidget& about) {
        heldTheMainWindow = about.isModal() && about.parentWidget() == window.get() &&
                            QApplication::activeModalWidget() == &about;
        // A failed assertion in a lambda leaves only the lambda; the code then stays -1 and the
        // test still fails below.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
        GetParam().close(about);
        // The result is read after the closing step has set it. The cast is unchecked and relies
        // on the box being a QDialog.
        code = static_cast<QDialog&>(about).result();
    });
    window->OnSysCommand(ID_SYS_ABOUT);

    ASSERT_EQ(aboutBoxesSeen(), 1u);
    EXPECT_TRUE(heldTheMainWindow);
    EXPECT_EQ(code, GetParam().code);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(lineField("headline").text(), QStringLiteral("Rain"));
    EXPECT_EQ(lineField("byline").text(), QStringLiteral("By Ann"));
    EXPECT_EQ(storyText(), QStringLiteral("It rained."));
    EXPECT_EQ(label("path").text(), QString::fromStdString(outputPath));
    // Neither the typing nor the about box may cause the output file to be written.
    EXPECT_FALSE(fileExists(outputPath));
}

// OK and Enter must accept, Enter by way of the dialog and not a click. Escape and closing the
// widget must both reject, as QDialog does by default.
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
