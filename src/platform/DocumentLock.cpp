/*
 * Opens the document, creating it empty where it is missing, and takes an exclusive lock on it
 * without waiting. A lock belongs to the open file and not to its name, so the file is compared
 * with what the path names once the lock is held. The caller gets the descriptor, the status read
 * under the lock, and whether this call made the file.
 */
#include "platform/DocumentLock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

#include "briefs/DocumentStore.h"
#include "platform/SystemCalls.h"

namespace tessaril {
namespace {

[[noreturn]] void throwSystemError() {
    throw std::system_error(errno, std::generic_category());
}

// An inode number is unique only within its device, so both must match.
bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

LockedFile lockDocument(const std::string& path) {
    // Another copy may replace the document between our open and our lock; then
    // the lock is on a file that is no longer the document, and we start again.
    constexpr int kAttempts = 20;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        bool created = false;
        int fd = systemCalls().open(path.c_str(), O_RDWR | O_CLOEXEC, 0);
        if (fd < 0 && errno == ENOENT) {
            // O_EXCL makes `created` certain: if another program makes the file first, the call
            // fails with EEXIST and the next attempt opens that file instead.
            fd = systemCalls().open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            created = fd >= 0;
            if (fd < 0 && errno == EEXIST) {
                continue;
            }
        }
        if (fd < 0) {
            throwSystemError();
        }
        FileDescriptor file(fd);
        if (systemCalls().lock(file.get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK) {
                throw DocumentBusy();
            }
            throwSystemError();
        }
        struct stat opened {};
        struct stat atPath {};
        if (systemCalls().status(file.get(), &opened) != 0) {
            throwSystemError();
        }
        // A path that no longer exists is treated like a replaced file: the loop goes round again
        // and may create it.
        if (systemCalls().pathStatus(path.c_str(), &atPath) == 0) {
            if (sameFile(opened, atPath)) {
                return {std::move(file), opened, created};
            }
        } else if (errno != ENOENT) {
            throwSystemError();
        }
    }
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                            "it keeps being replaced by another program");
}

}  // namespace tessaril
