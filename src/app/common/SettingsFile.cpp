#include "app/common/SettingsFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "app/common/UserFolders.h"
#include "posix/BoundedRead.h"
#include "posix/FilePaths.h"
#include "posix/OpenFile.h"
#include "posix/ReplacementFile.h"
#include "posix/SystemCalls.h"
#include "store/SideFiles.h"

namespace tessaril::SettingsFile {

std::string path() {
    return userFolder("XDG_CONFIG_HOME", ".config") + "/Tessaril.ini";
}

std::string readOutputPath(const std::string& file) {
    OpenedFile settings;
    try {
        settings = openRegularFile(file, Access::Read);
    } catch (const NotARegularFile&) {
        throw;
    } catch (const std::system_error& error) {
        // A link to a missing file is a settings file that cannot be read.
        struct stat status {};
        if (error.code() == std::errc::no_such_file_or_directory &&
            systemCalls().lstat(file.c_str(), &status) != 0 && errno == ENOENT) {
            throw SettingsFileMissing(error);
        }
        throw;
    }
    // A path is shorter than PATH_MAX; a longer first line is no path.
    const std::string bytes = readAtMost(settings.file.get(), file, PATH_MAX + 1);
    std::string line = bytes.substr(0, bytes.find('\n'));
    if (line.size() < bytes.size() && line.ends_with('\r')) {
        line.pop_back();  // CR LF
    }
    if (line.size() >= PATH_MAX) {
        errno = ENAMETOOLONG;
        throw fileError("Cannot read", file);
    }
    return line;
}

void writeOutputPath(const std::string& file, const std::string& outputPath) {
    // Only the first line is read back, so such a path would come back as
    // another one.
    if (outputPath.find('\n') != std::string::npos) {
        throw std::system_error(std::make_error_code(std::errc::invalid_argument),
                                "a path with a line break cannot be stored");
    }
    const std::string target = followLinks(file);
    makeFolders(folderOf(target));
    std::optional<struct stat> original;
    if (struct stat status{}; systemCalls().stat(target.c_str(), &status) == 0) {
        // A rename over a device or a FIFO would put a file in its place.
        if (!S_ISREG(status.st_mode)) {
            throw NotARegularFile(target, status.st_mode);
        }
        original = status;
    }
    // What a save killed before its rename left.
    SideFiles(target).removeLeftoverTemporaries();
    ReplacementFile replacement;
    try {
        replacement.create(target, SideFiles(target).temporaryTemplate());
    } catch (const std::system_error& failure) {
        throw std::system_error(failure.code());  // the reason alone: the path is told already
    }
    replacement.file().write(outputPath);
    replacement.commit(original);
}

}  // namespace tessaril::SettingsFile
