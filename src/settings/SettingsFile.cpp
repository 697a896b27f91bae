/*
 * Finds, reads and replaces the settings file. A write refuses what could not be read back,
 * resolves links, makes the folder, notes the status of a file already there, and only then fills
 * a replacement and commits it.
 */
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

std::string readOutputPath(const std::string& file) {
    TextFile settings;
    settings.open(file, TextFile::Mode::Read);
    std::string outputPath;
    (void)settings.readLine(outputPath);
    settings.close();
    return outputPath;
}

void writeOutputPath(const std::string& file, const std::string& outputPath) {
    // Only the first line is read back, so such a path would come back as
    // another one.
    if (outputPath.find('\n') != std::string::npos) {
        // Thrown before any folder or file is made, so a refused path changes nothing on disk.
        throw std::system_error(std::make_error_code(std::errc::invalid_argument),
                                "a path with a line break cannot be stored");
    }
    // The folder and the replacement both go by the resolved name; committing onto the link's own
    // name would replace the link.
    const std::string target = followLinks(file);
    if (std::error_code error; !makeFolders(folderOf(target), error)) {
        throw std::system_error(error, "cannot make the folder " + folderOf(target));
    }
    // Stays empty when the status cannot be had, as on the first save; commit is then given no
    // earlier status.
    std::optional<struct stat> original;
    if (struct stat status{}; systemCalls().pathStatus(target.c_str(), &status) == 0) {
        original = status;
    }
    ReplacementFile replacement;
    try {
        replacement.create(target);
    } catch (const std::system_error& failure) {
        throw std::system_error(failure.code());  // the reason alone: the path is told already
    }
    replacement.text().writeText(outputPath);
    replacement.commit(original);
}

}  // namespace tessaril::SettingsFile
