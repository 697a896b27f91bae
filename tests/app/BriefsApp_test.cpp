// Start-up: the application object runs the main window once and asks for no
// event loop after it.
#include "app/BriefsApp.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <optional>

#include "support/Files.h"
#include "support/GuiEvents.h"
#include "support/ModalBoxes.h"
#include "support/TemporaryFolder.h"
#include "ui/BriefsWindow.h"

namespace tessaril::test {
namespace {

TEST(BriefsApp, runsTheMainWindowUntilItEndsAndThenAsksForNoEventLoop) {
    const TemporaryFolder folder;
    std::string outputPath = folder.file("Briefs.htm");
    const std::string settingsFile = folder.file("Tessaril.ini");
    writeBytes(settingsFile, outputPath);
    BriefsApp app(outputPath, settingsFile);
    std::optional<ModalBoxes> boxes;

    bool ranTheMainWindow = false;
    bool wasVisible = false;
    // InitInstance returns only when the window has ended, so the keystroke is queued beforehand
    // and delivered while the window runs.
    QTimer::singleShot(0, [&] {
        QWidget* running = app.mainWindow();
        // A failed ASSERT leaves only this lambda, not the test; boxes may then still be empty,
        // which is why it is checked again below.
        ASSERT_NE(running, nullptr);
        ranTheMainWindow = qobject_cast<BriefsWindow*>(running) != nullptr;
        // Made here because it needs the running window, which does not exist before InitInstance.
        boxes.emplace(running);
        ASSERT_TRUE(QTest::qWaitForWindowActive(running));
        wasVisible = running->isVisible();
        pressKey(*running, Qt::Key_Escape);
    });

    EXPECT_EQ(app.mainWindow(), nullptr);
    EXPECT_FALSE(app.InitInstance());
    EXPECT_TRUE(ranTheMainWindow);
    EXPECT_TRUE(wasVisible);
    EXPECT_EQ(app.mainWindow(), nullptr);
    ASSERT_TRUE(boxes.has_value());
    EXPECT_TRUE(boxes->seen().empty());
    // The settings name Briefs.htm, yet opening and closing the window must not create it.
    EXPECT_EQ(folder.listing(), "Tessaril.ini");
}

}  // namespace
}  // namespace tessaril::test
