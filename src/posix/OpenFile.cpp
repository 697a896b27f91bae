#include "posix/OpenFile.h"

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

// One look, one open, one check. Sets `replaced` where the file at the path
// changed between the look and the open, and a new look is wanted.
OpenedFile lookAndOpen(const std::string& path, Links links, Access access, bool& replaced) {
    OpenedFile found;
    found.path = path;
    replaced = false;
    const bool follow = links == Links::Follow;
    // A look that fails is told as the open it is for, or as the look it is.
    const char* const failedLook = follow ? "Cannot open" : "Cannot look at";
    int flags = (access == Access::Read ? O_RDONLY : O_RDWR) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    flags |= follow ? 0 : O_NOFOLLOW;
    struct stat looked {};
    const int lookResult = follow ? systemCalls().stat(path.c_str(), &looked)
                                  : systemCalls().lstat(path.c_str(), &looked);
    int fd = -1;
    if (lookResult == 0) {
        found.status = looked;
        if (!S_ISREG(looked.st_mode)) {
            found.kind = OpenedFile::Kind::NotRegular;
            return found;
        }
        fd = systemCalls().open(path.c_str(), flags, 0);
    } else if (errno == ENOENT && access == Access::ReadWriteOrCreate) {
        // O_EXCL makes a new file or fails: it follows no link and opens
        // nothing that was there.
        fd = systemCalls().open(path.c_str(), flags | O_CREAT | O_EXCL, 0666);
        found.created = fd >= 0;
        if (fd < 0 && errno == EEXIST) {
            replaced = true;
            return found;
        }
    } else if (errno == ENOENT) {
        return found;
    } else {
        throw fileError(failedLook, path);
    }
    if (fd < 0) {
        if (!follow && errno == ELOOP) {
            found.kind = OpenedFile::Kind::NotRegular;  // a link put there since the look
            return found;
        }
        if (follow && lookResult == 0 && errno == ENOENT) {
            replaced = true;  // removed since the look
            return found;
        }
        throw fileError("Cannot open", path);
    }
    FileDescriptor file(fd);
    struct stat opened {};
    if (systemCalls().fstat(file.get(), &opened) != 0) {
        throw fileError("Cannot look at", path);
    }
    if (!S_ISREG(opened.st_mode)) {
        found.kind = OpenedFile::Kind::NotRegular;
        found.status = follow ? opened : looked;
        return found;
    }
    if (!found.created && !sameFile(opened, looked)) {
        // Never following, what is there now is not what was looked at.
        replaced = follow;
        found.kind = OpenedFile::Kind::NotRegular;
        return found;
    }
    found.kind = OpenedFile::Kind::Regular;
    found.status = opened;
    found.file = std::move(file);
    return found;
}

}  // namespace

OpenedFile openFile(const std::string& path, Links links, Access access) {
    // Another program may replace the file between the look and the open, as
    // another copy's Add does; then look again.
    constexpr int kAttempts = 20;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        bool replaced = false;
        OpenedFile found = lookAndOpen(path, links, access, replaced);
        if (!replaced) {
            return found;
        }
    }
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                            path + ": it keeps being replaced by another program");
}

NotARegularFile::NotARegularFile(const std::string& path, mode_t mode)
    : std::system_error(static_cast<int>(mode & S_IFMT), fileTypeCategory, path) {}

OpenedFile openRegularFile(const std::string& path, Access access) {
    OpenedFile found = openFile(path, Links::Follow, access);
    if (found.kind == OpenedFile::Kind::Missing) {
        errno = ENOENT;
        throw fileError("Cannot open", path);
    }
    if (!found.isRegular()) {
        throw NotARegularFile(path, found.status.st_mode);
    }
    return found;
}

}  // namespace tessaril
