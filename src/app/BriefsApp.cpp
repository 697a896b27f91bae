/*
 * Runs the main window modally from the stack.
 */
#include "app/BriefsApp.h"

#include "ui/BriefsWindow.h"

namespace tessaril {

bool BriefsApp::InitInstance() {
    BriefsWindow window(outputPath_, settingsFilePath_, store_);
    mainWindow_ = &window;
    (void)window.DoModal();
    // Cleared before `window` is destroyed on return.
    mainWindow_ = nullptr;
    return false;
}

}  // namespace tessaril
