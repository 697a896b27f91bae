#include "settings/SettingsFile.h"

#include <sys/stat.h>

#include <QStandardPaths>
#include <QString>

#include "platform/FilePaths.h"
#include "platform/ReplacementFile.h"
#include "platform/SystemCalls.h"
#include "platform/TextFile.h"

namespace tessaril::SettingsFile {

std::string path() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::ConfigLocation);
    return (folder + QStringLiteral("/Tessaril.ini")).toLocal8Bit().toStdString();
}

std::optional<std::string> readOutputPath(const std::string& file, std::error_code& error) {
    std::string outputPath;
    try {
        TextFile settings;
        settings.open(file, TextFile::Mode::Read);
        (void)settings.readLine(outputPath);
        settings.close();
    } catch (const std::system_error& failure) {
        error = failure.code();  // a folder, say, opens but cannot be read
        return std::nullopt;
    }
    return outputPath;
}

bool writeOutputPath(const std::string& file, const std::string& outputPath, std::string& reason) {
    // Only the first line is read back, so such a path would come back as
    // another one.
    if (outputPath.find('\n') != std::string::npos) {
        reason = "a path with a line break cannot be stored";
        return false;
    }
    std::string target;
    try {
        target = followLinks(file);
    } catch (const std::system_error& failure) {
        reason = failure.what();
        return false;
    }
    std::error_code error;
    if (!makeFolders(folderOf(target), error)) {
        reason = "cannot make the folder " + folderOf(target) + ": " + error.message();
        return false;
    }
    std::optional<struct stat> original;
    if (struct stat status{}; systemCalls().pathStatus(target.c_str(), &status) == 0) {
        original = status;
    }
    ReplacementFile replacement;
    try {
        replacement.create(target);
    } catch (const std::system_error& failure) {
        reason = failure.code().message();
        return false;
    }
    try {
        replacement.text().writeText(outputPath);
        replacement.commit(original);
    } catch (const std::system_error& failure) {
        reason = failure.what();
        return false;
    }
    return true;
}

}  // namespace tessaril::SettingsFile
