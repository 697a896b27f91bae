#include "posix/RegularFile.h"

#include <fcntl.h>

#include <cerrno>

#include "posix/SystemCalls.h"

namespace tessaril {
namespace {

// What is at a path instead of a regular file, as the error's reason.
class FileTypeCategory : public std::error_category {
public:
    [[nodiscard]] const char* name() const noexcept override { return "file type"; }
    [[nodiscard]] std::string message(int type) const override {
        switch (static_cast<mode_t>(type)) {
            case S_IFDIR:
                return "not a regular file but a folder";
            case S_IFCHR:
                return "not a regular file but a character device";
            case S_IFBLK:
                return "not a regular file but a block device";
            case S_IFIFO:
                return "not a regular file but a FIFO";
            case S_IFSOCK:
                return "not a regular file but a socket";
            default:
                return "not a regular file";
        }
    }
};

const FileTypeCategory fileTypeCategory;

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

NotARegularFile::NotARegularFile(const std::string& path, mode_t mode)
    : std::system_error(static_cast<int>(mode & S_IFMT), fileTypeCategory, path) {}

RegularFile openRegularFile(const std::string& path, RegularFileAccess access) {
    // O_NONBLOCK: a FIFO or a device put at the path after the look must not
    // hold the open; for a regular file it changes nothing.
    const int flags =
        (access == RegularFileAccess::Read ? O_RDONLY : O_RDWR) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    // Another program may replace the file between the look and the open, as
    // another copy's Add does; then look again.
    constexpr int kAttempts = 20;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        RegularFile opened;
        struct stat looked {};
        int fd = -1;
        const bool found = systemCalls().stat(path.c_str(), &looked) == 0;
        if (found) {
            if (!S_ISREG(looked.st_mode)) {
                throw NotARegularFile(path, looked.st_mode);
            }
            fd = systemCalls().open(path.c_str(), flags, 0);
        } else if (errno == ENOENT && access == RegularFileAccess::ReadWriteOrCreate) {
            // O_EXCL makes a new file or fails: it follows no link and opens
            // nothing that was there.
            fd = systemCalls().open(path.c_str(), flags | O_CREAT | O_EXCL, 0666);
            opened.created = fd >= 0;
            if (fd < 0 && errno == EEXIST) {
                continue;
            }
        } else {
            throw fileError("Cannot open", path);
        }
        if (fd < 0) {
            if (found && errno == ENOENT) {
                continue;  // removed since the look
            }
            throw fileError("Cannot open", path);
        }
        opened.file = FileDescriptor(fd);
        if (systemCalls().fstat(opened.file.get(), &opened.status) != 0) {
            throw fileError("Cannot look at", path);
        }
        if (!S_ISREG(opened.status.st_mode)) {
            throw NotARegularFile(path, opened.status.st_mode);
        }
        if (opened.created || sameFile(opened.status, looked)) {
            return opened;
        }
    }
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                            path + ": it keeps being replaced by another program");
}

}  // namespace tessaril
