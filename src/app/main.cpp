#include <QApplication>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/BriefsApp.h"
#include "app/DesktopSession.h"
#include "settings/SettingsFile.h"

namespace tessaril {

extern std::string outputPath;
extern const std::string settingsFilePath;

// The process-wide objects, constructed in this order and destroyed in reverse.
BriefsApp theApp(outputPath, settingsFilePath);
std::string outputPath(SettingsFile::kStartOutputPath);
const std::string settingsFilePath = SettingsFile::path();

}  // namespace tessaril

// Arguments are Qt's alone (such as -platform); the program takes none.
int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv, argv + argc);
    if (!tessaril::DesktopSession::available(std::getenv, arguments)) {
        std::cerr << tessaril::DesktopSession::kMissingMessage;
        return EXIT_FAILURE;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessaril"));
    QApplication::setApplicationVersion(QStringLiteral(TESSARIL_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(TESSARIL_APP_ID));
    (void)tessaril::theApp.InitInstance();
    return EXIT_SUCCESS;
}
