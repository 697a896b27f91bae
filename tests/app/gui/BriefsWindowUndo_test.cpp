// Undo Last Add in the window: offered only while there is an Add to undo,
// asks before it replaces typed text, puts the brief back into the fields as
// it was typed and the document back as it was, and leaves Ctrl+Z in a text
// field to the field while it has typing to undo.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "BriefsWindowFixture.h"
#include "support/CaseName.h"
#include "support/Files.h"
#include "support/GuiEvents.h"

namespace tessaril::test {
namespace {

// Adds the Undo steps to the main window's fixture. Its helpers are public because the rows of
// AfterAnAdd call into a test object from lambdas outside the class.
class BriefsWindowUndo : public BriefsWindowTest {
public:
    QMenu& windowMenu() { return control<QMenu>("windowMenu"); }
    QAction& undoEntry() {
        // Found by object name rather than by text, so the label with its access key can be
        // checked on its own.
        for (QAction* action : windowMenu().actions()) {
            if (action->objectName() == QStringLiteral("undoLastAdd")) {
                return *action;
            }
        }
        // The return type is a reference, so there is no null to give back, and a gtest ASSERT
        // needs a void function. GoogleTest reports the exception as a failure of the running
        // test.
        throw std::runtime_error("no Undo Last Add entry");
    }
    // Whether the entry is offered as the menu opens.
    bool offered() {
        // The signal is emitted by hand, without opening a popup. Slots connected directly to it
        // have run by the time the next line reads the enabled state.
        Q_EMIT windowMenu().aboutToShow();
        return undoEntry().isEnabled();
    }
    // The entry chosen as a user does: the menu opens first.
    void chooseUndo() {
        // A failed ASSERT leaves only this helper: the calling test goes on and fails at its own
        // checks. Checking first matters because triggering a disabled QAction does nothing.
        ASSERT_TRUE(offered());
        undoEntry().trigger();
    }
    // Expects the three fields to be empty, since the keys are added to whatever text is there.
    // Return between the two words makes the story "One\nTwo", the text that holdsTheBrief() looks
    // for.
    void typeAndAdd(const QString& headline) {
        QTest::keyClicks(&lineField("headline"), headline);
        QTest::keyClicks(&lineField("byline"), QStringLiteral("By Ann"));
        QTest::keyClicks(&story(), QStringLiteral("One"));
        QTest::keyClick(&story(), Qt::Key_Return);
        QTest::keyClicks(&story(), QStringLiteral("Two"));
        QTest::mouseClick(&button("add"), Qt::LeftButton);
    }
    // Compares all three fields, so a brief put back only in part does not count. The byline and
    // story are the fixed ones typed by typeAndAdd().
    bool holdsTheBrief(const QString& headline) {
        return lineField("headline").text() == headline &&
               lineField("byline").text() == QStringLiteral("By Ann") &&
               storyText() == QStringLiteral("One\nTwo");
    }
    // Static, so it can be handed to setAnswer() as a plain function. A widget that is not a
    // QMessageBox gives a null cast and is left alone.
    static void answerYes(QWidget& box) {
        if (auto* question = qobject_cast<QMessageBox*>(&box)) {
            question->button(QMessageBox::Yes)->click();
        }
    }
};

// Follows the entry through one cycle: off in a new window, on after an Add, and off again once
// that Add is undone, so the same Add cannot be undone twice.
TEST_F(BriefsWindowUndo, isOfferedOnlyWhileThereIsAnAddToUndo) {
    ASSERT_TRUE(showActive(openWindow()));
    EXPECT_EQ(undoEntry().text(), QStringLiteral("&Undo Last Add"));
    EXPECT_FALSE(offered());
    typeAndAdd(QStringLiteral("Rain"));
    chooseUndo();
    EXPECT_FALSE(offered());
}

TEST_F(BriefsWindowUndo, putsTheBriefBackIntoTheFieldsAndTheDocumentBack) {
    // Starting from an existing document means that the undo has to bring back its earlier bytes,
    // not merely take away a new file.
    writeBytes(outputPath, readBytes(dataFile("first-brief.htm")));
    ASSERT_TRUE(showActive(openWindow()));
    typeAndAdd(QStringLiteral("Rain"));
    // These two ASSERTs prove that the Add emptied the headline and changed the document. Without
    // them the checks after the undo would also pass if neither step had done anything.
    ASSERT_EQ(lineField("headline").text(), QString());
    ASSERT_FALSE(sameBytes(readBytes(outputPath), readBytes(dataFile("first-brief.htm"))));

    chooseUndo();

    EXPECT_TRUE(holdsTheBrief(QStringLiteral("Rain")));
    EXPECT_TRUE(sameBytes(readBytes(outputPath), readBytes(dataFile("first-brief.htm"))));
    // With nothing typed since the Add there is no text to lose, so no question may appear.
    EXPECT_TRUE(boxes->seen().empty());
}

TEST_F(BriefsWindowUndo, asksFirstWhenTheFieldsHoldTextAndNoLeavesEverything) {
    ASSERT_TRUE(showActive(openWindow()));
    typeAndAdd(QStringLiteral("Rain"));
    // The bytes after the Add are the reference for both halves: a No must leave them, a Yes must
    // not.
    const std::string added = readBytes(outputPath);
    QTest::keyClicks(&lineField("headline"), QStringLiteral("Typed"));

    chooseUndo();  // the box is closed: No

    // An ASSERT, because the next line reads the first element and must not run on an empty list.
    ASSERT_EQ(boxes->seen().size(), 1u);
    EXPECT_EQ(boxes->seen()[0].title, QStringLiteral("Undo Last Add"));
    EXPECT_EQ(lineField("headline").text(), QStringLiteral("Typed"));
    EXPECT_TRUE(sameBytes(readBytes(outputPath), added));

    // The first answer left the Add undoable, so the same undo can be chosen again in this window,
    // this time with Yes.
    boxes->setAnswer(answerYes);
    chooseUndo();

    EXPECT_TRUE(holdsTheBrief(QStringLiteral("Rain")));
    // No document was written before this Add, so the check accepts either a missing file or one
    // with other bytes. Testing for existence first keeps readBytes() away from a missing file.
    EXPECT_FALSE(fileExists(outputPath) && readBytes(outputPath) == added);
}

TEST_F(BriefsWindowUndo, ctrlZOutsideTheFieldsUndoesTheAdd) {
    ASSERT_TRUE(showActive(openWindow()));
    typeAndAdd(QStringLiteral("Rain"));
    // A button has no typing of its own to undo, so the shortcut is left to the window.
    button("add").setFocus();

    QTest::keyClick(&button("add"), Qt::Key_Z, Qt::ControlModifier);

    EXPECT_TRUE(holdsTheBrief(QStringLiteral("Rain")));
    EXPECT_FALSE(offered());
}

// After an Add, however it was asked for, the next brief starts at the
// headline, with no typing there to undo: Ctrl+Z undoes the Add itself.
struct AddWay {
    const char* name;
    // Performs the Add on a form that is already filled in. Each row sets its own focus where the
    // way it adds depends on it.
    std::function<void(BriefsWindowUndo&)> add;
};

// GoogleTest finds this overload through the row's namespace and prints the name in messages
// instead of the bytes of the struct.
void PrintTo(const AddWay& row, std::ostream* out) {
    *out << row.name;
}

// The fixture is already a GoogleTest test, so only the parameter interface is added. Deriving
// from TestWithParam as well would bring in a second testing::Test base.
class AfterAnAdd : public BriefsWindowUndo, public testing::WithParamInterface<AddWay> {};

TEST_P(AfterAnAdd, theFocusIsOnTheHeadlineAndCtrlZUndoesTheAdd) {
    writeBytes(outputPath, readBytes(dataFile("first-brief.htm")));
    ASSERT_TRUE(showActive(openWindow()));
    // The brief is typed out here because typeAndAdd() ends with a click on the button, while in
    // this test the row decides how to add.
    QTest::keyClicks(&lineField("headline"), QStringLiteral("Rain"));
    QTest::keyClicks(&lineField("byline"), QStringLiteral("By Ann"));
    QTest::keyClicks(&story(), QStringLiteral("One"));
    QTest::keyClick(&story(), Qt::Key_Return);
    QTest::keyClicks(&story(), QStringLiteral("Two"));
    GetParam().add(*this);
    // The emptied headline is the sign that the Add is done. The wait runs the event loop for up
    // to 2000 ms, so the Add need not finish inside the key press or click.
    ASSERT_TRUE(QTest::qWaitFor([this] { return lineField("headline").text().isEmpty(); }, 2000));
    EXPECT_EQ(QApplication::focusWidget(), &lineField("headline"));

    // The key is given to the window and names no field, so this step relies on the focus checked
    // just above.
    pressKey(*window, Qt::Key_Z, Qt::ControlModifier);

    EXPECT_TRUE(holdsTheBrief(QStringLiteral("Rain")));
    EXPECT_TRUE(sameBytes(readBytes(outputPath), readBytes(dataFile("first-brief.htm"))));
    EXPECT_TRUE(boxes->seen().empty());
}

INSTANTIATE_TEST_SUITE_P(BriefsWindow, AfterAnAdd,
                         testing::Values(AddWay{"EnterInTheHeadline",
                                                [](BriefsWindowUndo& test) {
                                                    test.lineField("headline").setFocus();
                                                    // Key_Return is the main Enter key and Key_Enter, in
                                                    // the next row, the one on the keypad. Qt reports
                                                    // them as different keys, so between them the rows
                                                    // cover both.
                                                    pressKey(*test.window, Qt::Key_Return);
                                                }},
                                         AddWay{"EnterInTheByline",
                                                [](BriefsWindowUndo& test) {
                                                    test.lineField("byline").setFocus();
                                                    pressKey(*test.window, Qt::Key_Enter);
                                                }},
                                         AddWay{"ClickOnAdd",
                                                [](BriefsWindowUndo& test) {
                                                    QTest::mouseClick(&test.button("add"),
                                                                      Qt::LeftButton);
                                                }},
                                         AddWay{"AltAInTheStory",
                                                [](BriefsWindowUndo& test) {
                                                    test.story().setFocus();
                                                    // Uses the access key while the story has the focus,
                                                    // so the letter must add the brief and not end up as
                                                    // text in the story.
                                                    pressKey(*test.window, Qt::Key_A,
                                                             Qt::AltModifier);
                                                }}),
                         caseName);

// The same shortcut in the same field has two meanings in turn: the first press takes back typing,
// and the second, with no typing left, takes back the Add.
TEST_F(BriefsWindowUndo, typingAfterAnAddIsUndoneFirstAndThenTheAdd) {
    writeBytes(outputPath, readBytes(dataFile("first-brief.htm")));
    ASSERT_TRUE(showActive(openWindow()));
    typeAndAdd(QStringLiteral("Rain"));
    const std::string added = readBytes(outputPath);
    lineField("headline").setFocus();
    // The four letters count as one step of typing: a single Ctrl+Z below is expected to empty the
    // field.
    QTest::keyClicks(&lineField("headline"), QStringLiteral("Next"));

    pressKey(*window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(lineField("headline").text(), QString());
    EXPECT_TRUE(sameBytes(readBytes(outputPath), added));

    // The field is empty again and its typing is used up, so this press reaches the Add, and no
    // question is needed.
    pressKey(*window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(holdsTheBrief(QStringLiteral("Rain")));
    EXPECT_TRUE(sameBytes(readBytes(outputPath), readBytes(dataFile("first-brief.htm"))));
    EXPECT_TRUE(boxes->seen().empty());
}

// Covers a field other than the headline. The brief was added before the "x" was typed, so an undo
// that went to the window would refill the headline and change the document.
TEST_F(BriefsWindowUndo, ctrlZInAFieldUndoesTheTyping) {
    ASSERT_TRUE(showActive(openWindow()));
    typeAndAdd(QStringLiteral("Rain"));
    const std::string added = readBytes(outputPath);
    lineField("byline").setFocus();
    QTest::keyClicks(&lineField("byline"), QStringLiteral("x"));

    QTest::keyClick(&lineField("byline"), Qt::Key_Z, Qt::ControlModifier);

    EXPECT_EQ(lineField("byline").text(), QString());
    EXPECT_EQ(lineField("headline").text(), QString());
    EXPECT_TRUE(sameBytes(readBytes(outputPath), added));
    EXPECT_TRUE(boxes->seen().empty());
    // Undoing the typing must not use up the Add, which stays on offer.
    EXPECT_TRUE(offered());
}

}  // namespace
}  // namespace tessaril::test
