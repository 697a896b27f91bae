/*
 * Opens a path for reading only if it names a regular file itself, not through a symbolic link,
 * and reports other cases by kind instead of throwing.
 */
#include "posix/UntrustedFile.h"

#include <fcntl.h>

#include <cerrno>

#include "posix/SystemCalls.h"

namespace tessaril {

UntrustedFile UntrustedFile::open(const std::string& path) {
    UntrustedFile result;
    result.path = path;
    if (systemCalls().lstat(path.c_str(), &result.status) != 0) {
        if (errno == ENOENT) {
            return result;
        }
        throw fileError("Cannot look at", path);
    }
    // From here each early return means that something is there but is not to be read.
    result.kind = Kind::NotRegular;
    if (!S_ISREG(result.status.st_mode)) {
        return result;
    }
    // It may be swapped between the look and the open: O_NOFOLLOW and
    // O_NONBLOCK make that harmless, and the check below tells.
    const int fd =
        systemCalls().open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0) {
        // With O_NOFOLLOW, ELOOP means that a symbolic link has taken the name since the lstat.
        if (errno == ELOOP) {
            return result;
        }
        throw fileError("Cannot open", path);
    }
    FileDescriptor file(fd);
    struct stat opened {};
    if (systemCalls().fstat(file.get(), &opened) != 0) {
        throw fileError("Cannot look at", path);
    }
    // Device and inode together identify a file, so a different regular file swapped in is refused
    // too.
    if (!S_ISREG(opened.st_mode) || opened.st_dev != result.status.st_dev ||
        opened.st_ino != result.status.st_ino) {
        return result;
    }
    result.kind = Kind::Regular;
    result.status = opened;
    result.file = std::move(file);
    return result;
}

}  // namespace tessaril
