// The main window's size and place, kept in the state folder when it ends
// and taken up again at the next start.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QScreen>
#include <QTest>
#include <functional>

#include "BriefsWindowFixture.h"
#include "support/CaseName.h"
#include "support/GuiEvents.h"

namespace tessaril::test {
namespace {

// Checks that closing the window writes its geometry to a file in the state folder and that the
// next window opened reads it back. leaveWindowMovedAndResized() does the first half and returns
// the geometry to expect. Other tests put something unusable at the file's name, or at its
// folder's, before a window opens, and expect default placement or a normal end, with no box
// shown.
class BriefsWindowPlace : public BriefsWindowTest {
public:
    // The window as the user left it: moved and made larger, then closed.
    QRect leaveWindowMovedAndResized() {
        // EXPECT, because the ASSERT macros need a function that returns void.
        EXPECT_TRUE(showActive(openWindow()));
        // Built on the current size, so it differs from the first size in any style or font:
        // 500x400 would become 720x530.
        const QRect moved(QPoint(140, 90), window->size() + QSize(220, 130));
        window->setGeometry(moved);
        QCoreApplication::processEvents();
        EXPECT_EQ(window->geometry(), moved);
        window->close();
        EXPECT_FALSE(window->isVisible());
        return moved;
    }
};

TEST_F(BriefsWindowPlace, opensWhereAndAsLargeAsItWasLeft) {
    const QRect left = leaveWindowMovedAndResized();
    // The first window is gone before the second opens, so the geometry can only come from what
    // was kept.
    window.reset();
    ASSERT_TRUE(showActive(openWindow()));
    EXPECT_EQ(window->geometry(), left);
    EXPECT_TRUE(boxes->seen().empty());
}

TEST_F(BriefsWindowPlace, isKeptForTheOwnerAloneInTheStateFolder) {
    (void)leaveWindowMovedAndResized();
    struct stat status {};
    ASSERT_EQ(::stat(placeFile.c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    // The mask takes in the setuid, setgid and sticky bits too, so the mode must be exactly read
    // and write for the owner.
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    ASSERT_EQ(::stat(stateHome.file("tessaril").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0700u);
    // Just the one file: nothing temporary stays beside it.
    EXPECT_EQ(stateHome.listing("tessaril"), "window");
}

// What may lie at the place's name: each is taken as no place kept.
struct KeptPlace {
    const char* name;
    std::function<void(const std::string& file)> make;
};

void PrintTo(const KeptPlace& row, std::ostream* out) {
    *out << row.name;
}

class UnusableKeptPlace : public BriefsWindowPlace,
                          public testing::WithParamInterface<KeptPlace> {};

TEST_P(UnusableKeptPlace, leavesTheWindowAtItsFirstSizeInTheMiddleOfTheScreen) {
    // Taken from a window that is never shown, before anything lies at the place's name.
    const QSize firstSize = BriefsWindow(settingsFile, fileStore).size();
    ASSERT_EQ(::mkdir(stateHome.file("tessaril").c_str(), 0700), 0);
    GetParam().make(placeFile);
    ASSERT_TRUE(showActive(openWindow()));
    EXPECT_EQ(window->size(), firstSize);
    const QPoint offset =
        window->frameGeometry().center() - window->screen()->availableGeometry().center();
    // Centres are whole pixels, so rounding is allowed for: an offset of (1, 1) has length 2 and
    // passes, (2, 1) does not.
    EXPECT_LE(offset.manhattanLength(), 2);
    EXPECT_TRUE(boxes->seen().empty());
}

// A plain open of a fifo for reading waits for a writer, and none comes here, so a window that
// opened it that way would hang.
INSTANTIATE_TEST_SUITE_P(
    BriefsWindow, UnusableKeptPlace,
    testing::Values(
        KeptPlace{"Empty", [](const std::string& file) { writeBytes(file, ""); }},
        KeptPlace{"NotASavedGeometry",
                  [](const std::string& file) { writeBytes(file, "x=140 y=90 1920x1080"); }},
        KeptPlace{"AFolder",
                  [](const std::string& file) { ASSERT_EQ(::mkdir(file.c_str(), 0700), 0); }},
        KeptPlace{"AFifo",
                  [](const std::string& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }}),
    caseName);

TEST_F(BriefsWindowPlace, aPlaceThatCannotBeKeptDoesNotStopTheWindowFromEnding) {
    // A file under the folder's name makes creating the folder fail for root as well, which
    // permission bits would not.
    writeBytes(stateHome.file("tessaril"), "a file where the folder would be");
    openWindow();
    // exec() does not return until the dialog ends, so the key press is queued beforehand and runs
    // inside its event loop.
    QTimer::singleShot(0, window.get(), [this] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        pressKey(*window, Qt::Key_Escape);
    });
    EXPECT_EQ(window->exec(), QDialog::Rejected);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(boxes->seen().empty());
    EXPECT_EQ(readBytes(stateHome.file("tessaril")), "a file where the folder would be");
}

}  // namespace
}  // namespace tessaril::test
