// The main window while another process holds the document: it waits for it
// without freezing, painting and answering meanwhile with its form closed to
// input and a note saying why, and goes on once the document is free, or after
// the wait tells the busy reason first.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <functional>

#include "BriefsWindowFixture.h"
#include "support/CaseName.h"
#include "support/GuiEvents.h"

namespace tessaril::test {
namespace {

// Another process that holds the document's lock, as another copy's Add
// does, until it is let go: flock(1) on the document around a `cat` that
// ends when its input is closed.
class OtherCopy {
public:
    // start() returns before the child has the lock, so a test must first see holdsTheDocument()
    // succeed. flock runs the shell only once it has the lock, so the echoed word proves that the
    // document is held. exec then puts cat in the shell's place, and cat lives until its input is
    // closed.
    explicit OtherCopy(const std::string& document) {
        holder_.start(
            QStringLiteral("flock"),
            {QStringLiteral("--exclusive"), QString::fromStdString(document), QStringLiteral("sh"),
             QStringLiteral("-c"), QStringLiteral("echo held; exec cat >/dev/null")});
    }
    // Closing the input lets the child end by itself. The wait of up to 5 seconds gives it time to
    // leave before the QProcess member is destroyed.
    ~OtherCopy() {
        letGo();
        holder_.waitForFinished(5000);
    }
    OtherCopy(const OtherCopy&) = delete;
    OtherCopy& operator=(const OtherCopy&) = delete;

    // Waits up to 5 seconds for the child's first output. The line is consumed by the read, so
    // this answers true once; call it once, before the window is put to work.
    [[nodiscard]] bool holdsTheDocument() {
        return holder_.waitForReadyRead(5000) && holder_.readLine() == "held\n";
    }
    // cat sees the end of its input and exits, and flock releases the lock after it. The call does
    // not wait for that, so the document becomes free shortly afterwards.
    void letGo() { holder_.closeWriteChannel(); }

private:
    QProcess holder_;
};

// Counts the paint events that a widget gets.
class PaintCounter : public QObject {
public:
    // Installing the filter passes no ownership: whoever makes the counter must give it a parent
    // or delete it. Events sent to the widget's children are not counted.
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    [[nodiscard]] int count() const { return count_; }

protected:
    // Returning false hands the event on, so the widget still paints itself and is only observed.
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        count_ += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }

private:
    int count_ = 0;
};

// What the window did while it waited, seen from a timer in its event loop.
struct WhileWaiting {
    // The flags start as false, so a wait that never showed its note fails the expectations
    // instead of passing unseen. This field, the text and formClosedToInput are set at the first
    // tick that finds the note visible, the other three at a later one.
    bool noteShown = false;
    QString note;
    bool formClosedToInput = false;
    bool repainted = false;
    bool resized = false;
    bool stayedOpen = false;
};

class BriefsWindowBusy : public BriefsWindowTest {
public:
    // The window must be open already. Return starts a second paragraph, so the story reads back
    // as two lines and the page matches first-brief-two-paragraphs.htm.
    void typeABrief() {
        QTest::keyClicks(&lineField("headline"), QStringLiteral("Rain"));
        QTest::keyClicks(&lineField("byline"), QStringLiteral("By Ann"));
        QTest::keyClicks(&story(), QStringLiteral("It rained."));
        QTest::keyClick(&story(), Qt::Key_Return);
        QTest::keyClicks(&story(), QStringLiteral("It rained again."));
    }

    // Once the window shows that it waits: asks it to repaint, to take a new
    // size and to close, looks at what it does, and then calls `done`.
    void watchTheWait(WhileWaiting& seen, const std::function<void()>& done) {
        // The timer belongs to the window, so it outlives this call and ticks in whatever event
        // loop the waiting window runs. `seen` is held by reference and must live as long as the
        // timer ticks.
        auto* watch = new QTimer(window.get());
        auto* paints = new PaintCounter(story());
        paints->setParent(watch);
        // A negative count marks the first step as not yet done. The lambda takes copies of this
        // and askedFor, and being mutable it keeps their new values from one tick to the next.
        int paintsBefore = -1;
        QSize askedFor;
        QObject::connect(watch, &QTimer::timeout, watch, [=, this, &seen]() mutable {
            QWidget& note = control<QWidget>("waitNote");
            // Until the note shows there is nothing to look at, and the next tick tries again.
            if (!note.isVisible()) {
                return;
            }
            if (paintsBefore < 0) {
                seen.noteShown = true;
                seen.note = label("waitNote").text();
                seen.formClosedToInput =
                    !lineField("headline").isEnabled() && !story().isEnabled() &&
                    !button("add").isEnabled() && !button("exit").isEnabled() &&
                    !button("file").isEnabled() && !control<QWidget>("menuButton").isEnabled();
                // Counted before the update and the resize are asked for, so that only later
                // paints count as an answer to them.
                paintsBefore = paints->count();
                // update() only queues a paint. The tick has to return to the event loop before
                // the result can be seen, which is why the looking is left to a later tick.
                story().update();
                askedFor = window->size() + QSize(40, 30);
                window->resize(askedFor);
                // The window is asked to go away in two ways, by a close request and by Escape;
                // stayedOpen later tells whether it is still visible.
                window->close();
                pressKey(*window, Qt::Key_Escape);
                return;
            }
            seen.repainted = paints->count() > paintsBefore;
            seen.resized = window->size() == askedFor;
            seen.stayedOpen = window->isVisible();
            // Stopped before done() is called, so that no third tick repeats the checks or calls
            // done() again.
            watch->stop();
            done();
        });
        // A tick each 10 ms needs the window's event loop to run: a wait that blocked the thread
        // would leave `seen` untouched.
        watch->start(10);
    }
};

TEST_F(BriefsWindowBusy, waitsAnsweringForTheOtherCopyAndAddsOnceItLetsGo) {
    // The page starts empty, so the Add writes its first brief and the result can be compared
    // whole with the expected file.
    writeBytes(outputPath, "");
    OtherCopy other(outputPath);
    ASSERT_TRUE(other.holdsTheDocument());
    ASSERT_TRUE(showActive(openWindow()));
    typeABrief();
    WhileWaiting seen;
    // The watch has to be running before the click, because the click returns only when the Add,
    // with its wait, is over. Letting go from inside the wait is what allows the Add to finish.
    watchTheWait(seen, [&other] { other.letGo(); });

    QTest::mouseClick(&button("add"), Qt::LeftButton);

    EXPECT_TRUE(seen.noteShown);
    EXPECT_EQ(
        seen.note,
        QStringLiteral("Waiting for another copy of Tessaril to finish with the document..."));
    EXPECT_TRUE(seen.formClosedToInput);
    EXPECT_TRUE(seen.repainted);
    EXPECT_TRUE(seen.resized);
    EXPECT_TRUE(seen.stayedOpen);
    EXPECT_TRUE(boxes->seen().empty());
    EXPECT_TRUE(
        sameBytes(readBytes(outputPath), readBytes(dataFile("first-brief-two-paragraphs.htm"))));
    // An Add that succeeded empties the fields; in the test below, where it fails, they keep their
    // texts.
    EXPECT_EQ(lineField("headline").text(), QString());
    EXPECT_FALSE(control<QWidget>("waitNote").isVisible());
    EXPECT_TRUE(button("add").isEnabled());
    EXPECT_TRUE(story().isEnabled());
    EXPECT_TRUE(window->isVisible());
}

// Nothing lets go before the click returns. The other process is released by its destructor at the
// end of the test, so here the wait must run out.
TEST_F(BriefsWindowBusy, tellsTheBusyReasonFirstWhenTheOtherCopyKeepsTheDocument) {
    writeBytes(outputPath, "kept");
    OtherCopy other(outputPath);
    ASSERT_TRUE(other.holdsTheDocument());
    ASSERT_TRUE(showActive(openWindow()));
    typeABrief();
    // The form is disabled during the wait, and a disabled widget loses the keyboard focus.
    // Setting it here lets the last check show that the button has it again afterwards.
    button("add").setFocus();

    QTest::mouseClick(&button("add"), Qt::LeftButton);

    ASSERT_EQ(boxes->seen().size(), 1u);
    const SeenBox& box = boxes->seen()[0];
    EXPECT_EQ(box.title, QStringLiteral("Open failed"));
    EXPECT_EQ(box.text, QStringLiteral("The document is in use by another copy of Tessaril."));
    EXPECT_EQ(box.informativeText, QString::fromStdString(outputPath));
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    EXPECT_EQ(readBytes(outputPath), "kept");
    EXPECT_EQ(lineField("headline").text(), QStringLiteral("Rain"));
    EXPECT_EQ(storyText(), QStringLiteral("It rained.\nIt rained again."));
    EXPECT_FALSE(control<QWidget>("waitNote").isVisible());
    EXPECT_TRUE(button("add").isEnabled());
    EXPECT_EQ(window->focusWidget(), &button("add"));
}

// Undo and Start Feed wait for the other copy as Add does.
struct WaitingOperation {
    const char* name;
    // Runs with the window open but before the lock is taken, because it may write the document
    // itself.
    std::function<void(BriefsWindowBusy&)> prepare;
    const char* entry;  // the window menu's entry that starts it
    std::function<void(BriefsWindowBusy&)> checkDone;
};

// GoogleTest finds this by the type's namespace and shows the row by its name instead of dumping
// its bytes.
void PrintTo(const WaitingOperation& row, std::ostream* out) {
    *out << row.name;
}

class WaitsForTheOtherCopy : public BriefsWindowBusy,
                             public testing::WithParamInterface<WaitingOperation> {};

TEST_P(WaitsForTheOtherCopy, andThenDoesWhatItWasAsked) {
    ASSERT_TRUE(showActive(openWindow()));
    GetParam().prepare(*this);
    auto& menu = control<QMenu>("windowMenu");
    // Emitted by hand to stand for the menu opening, which is when its entries are brought up to
    // date, without showing a menu that would block the test.
    Q_EMIT menu.aboutToShow();
    QAction* entry = nullptr;
    for (QAction* action : menu.actions()) {
        entry = action->objectName() == QString::fromLatin1(GetParam().entry) ? action : entry;
    }
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->isEnabled());
    // Taken only now: an Add made by prepare() would otherwise have to wait for the lock too.
    OtherCopy other(outputPath);
    ASSERT_TRUE(other.holdsTheDocument());
    WhileWaiting seen;
    watchTheWait(seen, [&other] { other.letGo(); });

    // trigger() runs the entry's work directly and returns after it, so `seen` is complete and the
    // result can be checked at once.
    entry->trigger();

    EXPECT_TRUE(seen.noteShown);
    EXPECT_TRUE(seen.formClosedToInput);
    EXPECT_TRUE(seen.repainted);
    EXPECT_TRUE(seen.stayedOpen);
    GetParam().checkDone(*this);
}

INSTANTIATE_TEST_SUITE_P(
    BriefsWindow, WaitsForTheOtherCopy,
    testing::Values(WaitingOperation{"UndoLastAdd",
                                     [](BriefsWindowBusy& test) {
                                         // Gives Undo a brief to take back. Afterwards the page
                                         // reads as empty again and the headline is back in its
                                         // field.
                                         test.typeABrief();
                                         QTest::mouseClick(&test.button("add"), Qt::LeftButton);
                                     },
                                     "undoLastAdd",
                                     [](BriefsWindowBusy& test) {
                                         EXPECT_TRUE(test.boxes->seen().empty());
                                         EXPECT_EQ(test.lineField("headline").text(),
                                                   QStringLiteral("Rain"));
                                         EXPECT_EQ(readBytes(test.outputPath), "");
                                     }},
                    WaitingOperation{
                        "StartFeed",
                        [](BriefsWindowBusy& test) { writeBytes(test.outputPath, ""); },
                        "startFeed",
                        [](BriefsWindowBusy& test) {
                            // Start Feed reports its success in a box, so one box is expected here
                            // where Undo expects none.
                            ASSERT_EQ(test.boxes->seen().size(), 1u);
                            EXPECT_EQ(test.boxes->seen()[0].title, QStringLiteral("Feed started"));
                            EXPECT_TRUE(fileExists(test.folder.file("Briefs.atom")));
                        }}),
    caseName);

}  // namespace
}  // namespace tessaril::test
