#pragma once

#include <QPointer>
#include <QWidget>
#include <string>

#include "platform/FileDocumentStore.h"

namespace tessaril {

// The application object: runs the main window once, and the program ends
// when the window does.
class BriefsApp {
public:
    // Only binds the process-wide strings, which may be constructed after it.
    BriefsApp(std::string& outputPath, const std::string& settingsFilePath)
        : outputPath_(outputPath), settingsFilePath_(settingsFilePath) {}

    // Builds the main window, runs it until it ends, and returns false so that
    // no event loop follows.
    bool InitInstance();

    // The window that owns the program's other windows while it runs; null
    // before and after.
    [[nodiscard]] QWidget* mainWindow() const { return mainWindow_; }

private:
    std::string& outputPath_;
    const std::string& settingsFilePath_;
    FileDocumentStore store_;
    QPointer<QWidget> mainWindow_;
};

}  // namespace tessaril
