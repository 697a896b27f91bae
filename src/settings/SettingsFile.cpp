#include "settings/SettingsFile.h"

#include <QStandardPaths>
#include <QString>

#include "platform/TextFile.h"

namespace tessaril::SettingsFile {

std::string path() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::ConfigLocation);
    return (folder + QStringLiteral("/Tessaril.ini")).toLocal8Bit().toStdString();
}

std::optional<std::string> readOutputPath(const std::string& file, std::error_code& error) {
    TextFile settings;
    if (!settings.open(file, TextFile::Mode::Read)) {
        error = settings.openError();
        return std::nullopt;
    }
    std::string outputPath;
    (void)settings.readString(outputPath);
    settings.close();
    return outputPath;
}

}  // namespace tessaril::SettingsFile
