// The draft of the window's form: typing kept once it pauses, and while it
// goes on, never on each key; at once after an Add or Undo, and on the way
// out; put back at the next start with a note; a draft that cannot be read
// left alone, and a folder that cannot be written told once.
#include "app/gui/FormDraft.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "BriefsWindowFixture.h"
#include "FormLayout.h"
#include "app/common/DraftFile.h"
#include "posix/SystemCalls.h"
#include "support/CaseName.h"
#include "support/GuiEvents.h"

namespace tessaril::test {
namespace {

// The real calls, counting the renames that put a new draft in place.
class CountedDraftSaves : public SystemCalls {
public:
    // The count goes up before the real call, so a rename that fails counts as well. Renames to
    // other names pass through uncounted.
    int rename(const char* from, const char* to) override {
        if (std::string_view(to).ends_with("/draft")) {
            ++saves;
        }
        return SystemCalls::rename(from, to);
    }
    int saves = 0;
};

// An upper limit, not a delay: the waits that use it end as soon as their condition holds.
constexpr int kWaitMs = 5000;

class FormDraftTest : public BriefsWindowTest {
public:
    std::string draftFile = folder.file("state/tessaril/draft");
    std::unique_ptr<FormDraft> draft;

    // The window has to exist first, since the draft is built on it. restore() runs before the
    // tests call showActive() or exec(), so what a test sees is the form as a fresh start leaves
    // it.
    BriefsWindow& openWithDraft() {
        openWindow();
        draft = std::make_unique<FormDraft>(*window, draftFile);
        draft->restore();
        return *window;
    }
    // The draft was made from the window, so it goes first, before the base class clears up.
    void TearDown() override {
        draft.reset();
        BriefsWindowTest::TearDown();
    }
    // Reads the file anew on each call, so a test sees what the next start would find and not what
    // FormDraft holds in memory.
    [[nodiscard]] std::optional<Brief> kept() const { return DraftFile::read(draftFile); }
    // "(none)" keeps the case without a readable brief apart from a kept brief whose headline is
    // empty, which gives "".
    [[nodiscard]] std::string keptHeadline() const {
        const std::optional<Brief> brief = kept();
        return brief ? brief->headline : "(none)";
    }
    // Qt handles events while this polls the file, so a delayed save gets its chance to run. It is
    // false if the headline has not turned up within kWaitMs.
    [[nodiscard]] bool waitForKeptHeadline(const std::string& headline) {
        return QTest::qWaitFor([&] { return keptHeadline() == headline; }, kWaitMs);
    }
    QString note() { return label("note").text(); }
    bool typedBriefIsEmpty() { return window->typedBrief().isEmpty(); }
};

TEST_F(FormDraftTest, putsTheDraftBackIntoTheFormWithANote) {
    DraftFile::write(draftFile, {"Rain", "By Ann", "First.\r\nSecond."});
    ASSERT_TRUE(showActive(openWithDraft()));

    EXPECT_EQ(lineField("headline").text(), QStringLiteral("Rain"));
    EXPECT_EQ(lineField("byline").text(), QStringLiteral("By Ann"));
    // The draft holds CR LF between the lines, while the editor's text has a single line feed
    // there.
    EXPECT_EQ(storyText(), QStringLiteral("First.\nSecond."));
    EXPECT_EQ(note(), QStringLiteral("Restored the text typed last time."));
    EXPECT_TRUE(label("note").toolTip().contains(QString::fromStdString(draftFile)));
    EXPECT_EQ(overlappingControls(*window), std::vector<std::string>());
    // Measured while the note has text: textsThatDoNotFit passes over an empty label, so without a
    // note a label too small for it would go unnoticed.
    EXPECT_EQ(textsThatDoNotFit(*window), std::vector<std::string>());
    EXPECT_TRUE(boxes->seen().empty());
}

TEST_F(FormDraftTest, anEmptyDraftOrNoneStartsAnEmptyFormWithoutANote) {
    // The pass without a file has to come first, as the draft written in the second pass stays on
    // the disk.
    for (const bool written : {false, true}) {
        if (written) {
            DraftFile::write(draftFile, {});
        }
        ASSERT_TRUE(showActive(openWithDraft()));
        EXPECT_TRUE(typedBriefIsEmpty()) << written;
        EXPECT_EQ(note(), QString()) << written;
    }
}

TEST_F(FormDraftTest, aDraftThatCannotBeReadIsLeftAsItIsAndTheFormStartsEmpty) {
    // The file is written here without DraftFile, so its folders are made by hand, the outer one
    // first because mkdir makes one level at a time.
    ASSERT_EQ(::mkdir(folder.file("state").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(folder.file("state/tessaril").c_str(), 0700), 0);
    writeBytes(draftFile, "Tessaril draft 2\nfrom a later version");
    ASSERT_TRUE(showActive(openWithDraft()));

    EXPECT_TRUE(typedBriefIsEmpty());
    EXPECT_EQ(note(), QStringLiteral("The kept draft could not be read."));
    EXPECT_TRUE(label("note").toolTip().contains(QString::fromStdString(draftFile)));
    // The unreadable file gets two chances to be overwritten: by a delayed save, for which twice
    // the longest wait is allowed, and by the save on the way out. Its bytes must outlast both.
    QTest::keyClicks(&lineField("headline"), QStringLiteral("New"));
    QTest::qWait(2 * static_cast<int>(FormDraft::kLongestWait.count()));
    draft->saveIfEdited();
    EXPECT_EQ(readBytes(draftFile), "Tessaril draft 2\nfrom a later version");
}

TEST_F(FormDraftTest, typingIsKeptOnceItPausesAndNotOnEachKey) {
    ASSERT_TRUE(showActive(openWithDraft()));
    // Declared before the override that uses it, so that it is destroyed after it.
    CountedDraftSaves calls;
    const SystemCallsOverride counting(calls);
    // Sixteen keys make the limit below 16 / 3 = 5, so at most four saves pass.
    const QString typed = QStringLiteral("Harbour festival");
    for (const QChar key : typed) {
        QTest::keyClicks(&lineField("headline"), QString(key));
        EXPECT_FALSE(fileExists(draftFile)) << "saved on a key";
        QTest::qWait(5);
    }
    ASSERT_TRUE(waitForKeptHeadline("Harbour festival")) << keptHeadline();
    // A machine that stalls may see a pause or two, never one a key.
    EXPECT_LT(calls.saves, static_cast<int>(typed.size()) / 3) << calls.saves;
}

TEST_F(FormDraftTest, typingThatGoesOnIsKeptWhileItGoesOn) {
    ASSERT_TRUE(showActive(openWithDraft()));
    // The gap is a quarter of the pause, and the number of keys makes the typing last about four
    // longest waits, which leaves room for the two saves asked for below. With a pause of 400 ms
    // and a longest wait of 1000 ms, for example, the gap would be 100 ms and there would be 40
    // keys.
    const int keyGapMs = static_cast<int>(FormDraft::kPause.count()) / 4;
    const int keys = 4 * static_cast<int>(FormDraft::kLongestWait.count()) / keyGapMs;
    int keptWhileTyping = 0;
    std::string lastKept;
    for (int key = 0; key < keys; ++key) {
        QTest::keyClicks(&lineField("headline"), QStringLiteral("x"));
        QTest::qWait(keyGapMs);
        // Each key makes the headline longer, so a headline that differs from the last one seen
        // means a new save. A draft read twice counts once.
        if (const std::string now = keptHeadline(); now != lastKept && now != "(none)") {
            ++keptWhileTyping;
            lastKept = now;
        }
    }
    // Keys a quarter of the pause apart never pause it: kept by the longest
    // wait alone, about once a second.
    EXPECT_GE(keptWhileTyping, 2);
}

TEST_F(FormDraftTest, anAddKeepsTheEmptiedFormAtOnce) {
    ASSERT_TRUE(showActive(openWithDraft()));
    QTest::keyClicks(&lineField("headline"), QStringLiteral("Rain"));
    // With "Rain" known to be on the disk, the empty brief found later can only have replaced it.
    ASSERT_TRUE(waitForKeptHeadline("Rain"));
    QTest::mouseClick(&button("add"), Qt::LeftButton);
    ASSERT_TRUE(fileExists(outputPath));
    // Read straight after the click with no wait between, so the save has to be part of handling
    // the click. The emptied form is kept as a draft with an empty brief; the file is not simply
    // removed.
    const std::optional<Brief> afterAdd = kept();
    ASSERT_TRUE(afterAdd.has_value());
    EXPECT_TRUE(afterAdd->isEmpty());
}

TEST_F(FormDraftTest, anUndoKeepsTheBriefItPutsBackAtOnce) {
    ASSERT_TRUE(showActive(openWithDraft()));
    QTest::keyClicks(&lineField("headline"), QStringLiteral("Rain"));
    QTest::keyClicks(&story(), QStringLiteral("It rained."));
    QTest::mouseClick(&button("add"), Qt::LeftButton);
    // Typed without a pause: the emptied form is what no draft holds too.
    ASSERT_TRUE(!kept().has_value() || kept()->isEmpty());
    QMenu& menu = control<QMenu>("windowMenu");
    // Sends the signal that opening the menu would send, without a popup on the screen. The action
    // is then found by its object name, so its wording may change without touching this test.
    Q_EMIT menu.aboutToShow();
    for (QAction* action : menu.actions()) {
        if (action->objectName() == QStringLiteral("undoLastAdd")) {
            action->trigger();
        }
    }
    // Also stops the test if no action had that name, as then nothing was triggered and the form
    // is still empty.
    ASSERT_EQ(lineField("headline").text(), QStringLiteral("Rain"));
    const std::optional<Brief> afterUndo = kept();
    ASSERT_TRUE(afterUndo.has_value());
    EXPECT_EQ(afterUndo->headline, "Rain");
    EXPECT_EQ(afterUndo->story, "It rained.");
}

TEST_F(FormDraftTest, anAddTakesTheRestoredNoteAway) {
    DraftFile::write(draftFile, {"Rain", "", ""});
    ASSERT_TRUE(showActive(openWithDraft()));
    QTest::mouseClick(&button("add"), Qt::LeftButton);
    EXPECT_EQ(note(), QString());
}

TEST_F(FormDraftTest, theWayOutKeepsWhatChangedSinceTheLastSaveAndOnlyThat) {
    ASSERT_TRUE(showActive(openWithDraft()));
    // Nothing has been typed yet, so this call must not create a file.
    draft->saveIfEdited();
    EXPECT_FALSE(fileExists(draftFile));
    QTest::keyClicks(&lineField("byline"), QStringLiteral("By Ann"));
    // Called without waiting for a pause, so the byline is expected on the disk because of this
    // call and not because of a delayed save.
    draft->saveIfEdited();
    const std::optional<Brief> onTheWayOut = kept();
    ASSERT_TRUE(onTheWayOut.has_value());
    EXPECT_EQ(onTheWayOut->byline, "By Ann");
}

TEST_F(FormDraftTest, aFolderThatCannotBeWrittenIsToldOnceAndTypingIsKeptOnceItCan) {
    // A file where the state folder should be.
    writeBytes(folder.file("state"), "");
    ASSERT_TRUE(showActive(openWithDraft()));
    QTest::keyClicks(&lineField("headline"), QStringLiteral("Rain"));
    // The failure shows once a save is tried, which is after the typing pauses, so the note has to
    // be waited for.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !note().isEmpty(); }, kWaitMs));
    EXPECT_EQ(note(), QStringLiteral("Typing cannot be kept as a draft."));
    EXPECT_TRUE(label("note").toolTip().contains(QString::fromStdString(folder.file("state"))))
        << label("note").toolTip().toStdString();

    // Not told again at the next pause.
    window->showNote({});
    // The note was emptied by hand just before, so a second telling would show. Twice the longest
    // wait gives the next save time to be tried and to fail.
    QTest::keyClicks(&lineField("headline"), QStringLiteral(" again"));
    QTest::qWait(2 * static_cast<int>(FormDraft::kLongestWait.count()));
    EXPECT_EQ(note(), QString());

    // With the file gone the folders can be made. One more key sets off a save, and the whole
    // headline is expected, including what was typed while saving failed.
    ASSERT_EQ(::unlink(folder.file("state").c_str()), 0);
    QTest::keyClicks(&lineField("headline"), QStringLiteral("!"));
    EXPECT_TRUE(waitForKeptHeadline("Rain again!")) << keptHeadline();
}

// A way to end the window, with the result that exec() must return for it: Rejected for Escape and
// the close box, Accepted for the exit button.
struct Ending {
    const char* name;
    std::function<void(BriefsWindowTest&)> end;
    int code;
};

void PrintTo(const Ending& row, std::ostream* out) {
    *out << row.name;
}

// WithParamInterface adds the parameter alone. TestWithParam would bring in testing::Test a second
// time, beside the one that FormDraftTest already has.
class FormDraftAtTheEnd : public FormDraftTest, public testing::WithParamInterface<Ending> {};

// No question: the typed text is kept on the way out, as the program does
// once its window has ended.
TEST_P(FormDraftAtTheEnd, theWindowEndsAtOnceAndTheTextIsKept) {
    openWithDraft();
    // exec() does not return until the window ends, so the typing and the ending are queued
    // beforehand and run inside its event loop. With the window as context, the call is dropped if
    // the window is destroyed first.
    QTimer::singleShot(0, window.get(), [this] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClicks(&lineField("headline"), QStringLiteral("Unsaved"));
        GetParam().end(*this);
    });
    EXPECT_EQ(window->exec(), GetParam().code);
    draft->saveIfEdited();

    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(boxes->seen().empty());
    EXPECT_EQ(keptHeadline(), "Unsaved");
}

INSTANTIATE_TEST_SUITE_P(
    FormDraft, FormDraftAtTheEnd,
    testing::Values(
        Ending{"Escape", [](BriefsWindowTest& test) { pressKey(*test.window, Qt::Key_Escape); },
               QDialog::Rejected},
        Ending{"CloseBox", [](BriefsWindowTest& test) { test.window->close(); }, QDialog::Rejected},
        Ending{
            "ClickOnExit",
            [](BriefsWindowTest& test) { QTest::mouseClick(&test.button("exit"), Qt::LeftButton); },
            QDialog::Accepted}),
    caseName);

}  // namespace
}  // namespace tessaril::test
