// The main window from the keyboard: focus, tab order, the default button, and
// the ways that end the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "BriefsWindowFixture.h"
#include "support/CaseName.h"
#include "support/GuiEvents.h"

namespace tessaril::test {
namespace {

// Sends key presses and mouse clicks to the window and checks where the focus lands, what the
// fields hold, whether the document file exists and which code the dialog ends with. Most tests
// show the window through showActive() and then act on it directly. The rows of EndsTheWindow act
// from a timer inside exec() instead, because the code they compare is what that loop returns. The
// rows of both tables reach the window through the fixture's public members, either by a function
// that takes the fixture or by the object names of controls.
class BriefsWindowKeyboard : public BriefsWindowTest {
protected:
    // The name is taken after the press, so the starting control appears in the list once the
    // focus comes round to it again. The window has to be active, since
    // QApplication::focusWidget() is null when no window of the program has the focus.
    std::vector<QString> focusAfterEachPress(Qt::KeyboardModifiers modifiers, int presses) {
        std::vector<QString> names;
        for (int press = 0; press < presses; ++press) {
            pressKey(*window, Qt::Key_Tab, modifiers);
            names.push_back(QApplication::focusWidget()->objectName());
        }
        return names;
    }
};

TEST_F(BriefsWindowKeyboard, focusStartsOnAddWhichIsTheDefaultButton) {
    // The checks below read the application's focus, which means nothing until the window is
    // active, so the test stops here if that fails.
    ASSERT_TRUE(showActive(openWindow()));
    EXPECT_EQ(QApplication::focusWidget(), &button("add"));
    EXPECT_TRUE(button("add").isDefault());
    EXPECT_FALSE(button("exit").isDefault());
    EXPECT_FALSE(button("file").isDefault());
}

TEST_F(BriefsWindowKeyboard, tabVisitsTheControlsInTheFormsOrder) {
    ASSERT_TRUE(showActive(openWindow()));
    // The focus starts on add, so six presses make one full round and end on add again. A control
    // with an unexpected place in the order, such as the menu button, would shift the names.
    const std::vector<QString> forward = {"exit", "headline", "story", "byline", "file", "add"};
    EXPECT_EQ(focusAfterEachPress(Qt::NoModifier, 6), forward);
    // The forward round ended on add, so going backward starts from there and meets the same
    // controls in reverse.
    const std::vector<QString> backward = {"file", "byline", "story", "headline", "exit", "add"};
    EXPECT_EQ(focusAfterEachPress(Qt::ShiftModifier, 6), backward);
}

TEST_F(BriefsWindowKeyboard, tabInTheStoryMovesOnAndTypesNothing) {
    ASSERT_TRUE(showActive(openWindow()));
    story().setFocus();
    QTest::keyClicks(&story(), QStringLiteral("x"));
    pressKey(*window, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &lineField("byline"));
    // A plain text edit inserts a tab character by default, which would make this "x\t" and leave
    // the focus in the story.
    EXPECT_EQ(storyText(), QStringLiteral("x"));
}

TEST_F(BriefsWindowKeyboard, enterInTheStoryMakesANewLineAndAddsNothing) {
    ASSERT_TRUE(showActive(openWindow()));
    story().setFocus();
    QTest::keyClicks(&story(), QStringLiteral("x"));
    // Add is the default button of the dialog, so an Enter that the story did not take for itself
    // would press it. The missing document and the absence of boxes show that it did not.
    pressKey(*window, Qt::Key_Return);
    EXPECT_EQ(storyText(), QStringLiteral("x\n"));
    EXPECT_FALSE(fileExists(outputPath));
    EXPECT_TRUE(boxes->seen().empty());
}

// One way to end the window: `end` receives the running fixture, and `code` is the dialog result
// that exec() must then return.
struct Ending {
    const char* name;
    std::function<void(BriefsWindowTest&)> end;
    int code;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe the row;
// without it the row would be printed as raw bytes.
void PrintTo(const Ending& row, std::ostream* out) {
    *out << row.name;
}

class EndsTheWindow : public BriefsWindowTest, public testing::WithParamInterface<Ending> {};

TEST_P(EndsTheWindow, withItsCodeKeepingItsPlaceAndWritingNothingElse) {
    openWindow();
    // Read after openWindow(), which writes this file itself, so that a later difference can come
    // only from the window.
    const std::string settingsBefore = readBytes(settingsFile);
    // exec() blocks until the window ends, so the input has to come from inside its event loop. A
    // zero timer fires once that loop runs.
    QTimer::singleShot(0, window.get(), [this] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // Text that was never added is left in the form, so a question about it on the way out
        // would show up among the seen boxes.
        QTest::keyClicks(&lineField("headline"), QStringLiteral("Unsaved"));
        GetParam().end(*this);
    });
    EXPECT_EQ(window->exec(), GetParam().code);

    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(boxes->seen().empty());
    EXPECT_FALSE(fileExists(outputPath));
    EXPECT_EQ(readBytes(settingsFile), settingsBefore);
    // The place file is the one thing that ending the window is expected to write.
    EXPECT_TRUE(fileExists(placeFile));
}

// Escape and the close box give Rejected, while the rows that press Exit, by mouse or by key, give
// Accepted.
INSTANTIATE_TEST_SUITE_P(
    BriefsWindow, EndsTheWindow,
    testing::Values(
        Ending{"Escape", [](BriefsWindowTest& test) { pressKey(*test.window, Qt::Key_Escape); },
               QDialog::Rejected},
        Ending{"EscapeInTheStory",
               [](BriefsWindowTest& test) {
                   // With the focus in the story, the text field gets the key first and must let
                   // it through to the dialog.
                   test.story().setFocus();
                   pressKey(*test.window, Qt::Key_Escape);
               },
               QDialog::Rejected},
        Ending{"CloseBox", [](BriefsWindowTest& test) { test.window->close(); }, QDialog::Rejected},
        Ending{
            "ClickOnExit",
            [](BriefsWindowTest& test) { QTest::mouseClick(&test.button("exit"), Qt::LeftButton); },
            QDialog::Accepted},
        Ending{"EnterOnTheFocusedExit",
               [](BriefsWindowTest& test) {
                   // Without this the focus would still be on add, and Enter would press that
                   // button instead.
                   test.button("exit").setFocus();
                   pressKey(*test.window, Qt::Key_Return);
               },
               QDialog::Accepted},
        Ending{"AltX",
               [](BriefsWindowTest& test) { pressKey(*test.window, Qt::Key_X, Qt::AltModifier); },
               QDialog::Accepted},
        Ending{"AltXInTheStory",
               [](BriefsWindowTest& test) {
                   test.story().setFocus();
                   pressKey(*test.window, Qt::Key_X, Qt::AltModifier);
               },
               QDialog::Accepted}),
    caseName);

// Alt and the underlined letter of a label takes the focus to its field, from
// any control, the fields too, and types nothing.
struct AltKey {
    const char* name;
    // Both `from` and `focus` are object names, looked up with control<QWidget>().
    const char* from;
    Qt::Key key;
    const char* focus;
};

void PrintTo(const AltKey& row, std::ostream* out) {
    *out << row.name;
}

class TakesTheFocusToItsField : public BriefsWindowTest,
                                public testing::WithParamInterface<AltKey> {};

TEST_P(TakesTheFocusToItsField, andTypesNothing) {
    ASSERT_TRUE(showActive(openWindow()));
    control<QWidget>(GetParam().from).setFocus();
    pressKey(*window, GetParam().key, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), &control<QWidget>(GetParam().focus));
    // The fields start empty, so a letter typed into the one that had the focus, or into the one
    // that receives it, would show here.
    EXPECT_EQ(lineField("headline").text(), QString());
    EXPECT_EQ(lineField("byline").text(), QString());
    EXPECT_EQ(storyText(), QString());
    EXPECT_TRUE(boxes->seen().empty());
}

// The rows that start in a field matter most for typing: there the letter could end up as text,
// which a button would not take.
INSTANTIATE_TEST_SUITE_P(BriefsWindow, TakesTheFocusToItsField,
                         testing::Values(AltKey{"AltHFromAdd", "add", Qt::Key_H, "headline"},
                                         AltKey{"AltBFromAdd", "add", Qt::Key_B, "byline"},
                                         AltKey{"AltSFromAdd", "add", Qt::Key_S, "story"},
                                         AltKey{"AltSFromTheHeadline", "headline", Qt::Key_S,
                                                "story"},
                                         AltKey{"AltHFromTheStory", "story", Qt::Key_H, "headline"},
                                         AltKey{"AltBFromTheStory", "story", Qt::Key_B, "byline"}),
                         caseName);

TEST_F(BriefsWindowKeyboard, altAAddsTheTypedBriefFromInsideTheStory) {
    ASSERT_TRUE(showActive(openWindow()));
    QTest::keyClicks(&lineField("headline"), QStringLiteral("Rain"));
    story().setFocus();
    QTest::keyClicks(&story(), QStringLiteral("It rained."));
    pressKey(*window, Qt::Key_A, Qt::AltModifier);
    // A button's Alt key clicks it as the desktop shows a click: a moment later.
    EXPECT_TRUE(QTest::qWaitFor([this] { return fileExists(outputPath); }, 2000));
    // An added brief leaves the form, so the emptied story shows that the Alt key ran the whole
    // Add and did not just write the file.
    EXPECT_EQ(storyText(), QString());
    EXPECT_TRUE(boxes->seen().empty());
}

TEST_F(BriefsWindowKeyboard, altFOpensTheFileChooser) {
    ASSERT_TRUE(showActive(openWindow()));
    pressKey(*window, Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !boxes->seen().empty(); }, 2000));
    // Exactly one box: a second one would mean that the key acted twice or that the chooser was
    // followed by a message.
    ASSERT_EQ(boxes->seen().size(), 1u);
    EXPECT_EQ(boxes->seen()[0].className, QStringLiteral("QFileDialog"));
}

TEST_F(BriefsWindowKeyboard, exitEndsWithoutAddingTheTypedBrief) {
    ASSERT_TRUE(showActive(openWindow()));
    QTest::keyClicks(&lineField("headline"), QStringLiteral("Kept"));
    QTest::mouseClick(&button("exit"), Qt::LeftButton);
    // The window was shown without exec(), so there is no return value and the code is read from
    // the dialog itself.
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_FALSE(fileExists(outputPath));
}

}  // namespace
}  // namespace tessaril::test
