#include <QApplication>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/common/DraftFile.h"
#include "app/common/SettingsFile.h"
#include "app/gui/BriefsWindow.h"
#include "app/gui/DesktopSession.h"
#include "app/gui/FormDraft.h"
#include "app/gui/WindowCommandLine.h"
#include "store/FileDocumentStore.h"

// Arguments are Qt's (such as -platform) but for --help and --version, which
// are answered without a display. It ends when its window does, however the
// window was closed.
int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv, argv + argc);
    if (const std::optional<std::string> answer = tessaril::WindowCommandLine::answer(arguments)) {
        std::cout << *answer << std::flush;
        return std::cout ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    if (!tessaril::DesktopSession::available(std::getenv, arguments)) {
        std::cerr << tessaril::DesktopSession::kMissingMessage;
        return EXIT_FAILURE;
    }
    // The window's slots catch what an Add throws; anything else that would
    // escape is told here rather than left to abort.
    try {
        QApplication application(argc, argv);
        // The desktop matches the window to its desktop entry by these: on X11
        // the window's class is the application name, the entry's
        // StartupWMClass; on Wayland its app id is the desktop file name.
        QApplication::setApplicationName(QStringLiteral("Tessaril"));
        QApplication::setApplicationVersion(QStringLiteral(TESSARIL_VERSION));
        QGuiApplication::setDesktopFileName(QStringLiteral(TESSARIL_APP_ID));

        tessaril::FileDocumentStore store;
        tessaril::BriefsWindow window(tessaril::SettingsFile::path(), store);
        tessaril::FormDraft draft(window, tessaril::DraftFile::path());
        draft.restore();
        (void)window.exec();
        draft.saveIfEdited();
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << "tessaril: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
