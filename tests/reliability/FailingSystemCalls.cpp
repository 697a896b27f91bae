/*
 * Stands between the code under test and the real system calls, to make chosen calls fail or
 * writes fall short. Each override first asks fails(), which keeps the count and sets errno; on a
 * hit it returns -1 without making the real call, otherwise it passes the arguments on unchanged.
 * Close is the exception, as it makes the real call either way. The count runs over the object's
 * whole life and is never reset, so each run needs a fresh object.
 */
#include "FailingSystemCalls.h"

#include <cerrno>

namespace tessaril::test {

// These words become parts of test names, where GoogleTest allows only letters, digits and
// underscores.
std::string_view nameOf(CallKind kind) {
    switch (kind) {
        case CallKind::Any:
            return "Any";
        case CallKind::Open:
            return "Open";
        case CallKind::MakeTemporary:
            return "MakeTemporary";
        case CallKind::Read:
            return "Read";
        case CallKind::Write:
            return "Write";
        case CallKind::Seek:
            return "Seek";
        case CallKind::Truncate:
            return "Truncate";
        case CallKind::Sync:
            return "Sync";
        case CallKind::Close:
            return "Close";
        case CallKind::Lock:
            return "Lock";
        case CallKind::Status:
            return "Status";
        case CallKind::PathStatus:
            return "PathStatus";
        case CallKind::LinkStatus:
            return "LinkStatus";
        case CallKind::ReadLink:
            return "ReadLink";
        case CallKind::Rename:
            return "Rename";
        case CallKind::Unlink:
            return "Unlink";
        case CallKind::ChangeMode:
            return "ChangeMode";
        case CallKind::ChangeOwner:
            return "ChangeOwner";
        case CallKind::ListAttributes:
            return "ListAttributes";
        case CallKind::ListFolder:
            return "ListFolder";
    }
    return "?";
}

// Calls of other kinds return before the count, so failingCall_ is a position among matching calls
// only; with Any, every call matches. For Write and failingCall_ 3, writes 1 and 2 go through and
// 3 fails; write 4 goes through again unless persistent_ is set, when it and all later ones fail.
bool FailingSystemCalls::fails(CallKind kind) {
    if (kind_ != CallKind::Any && kind != kind_) {
        return false;
    }
    ++calls_;
    if (calls_ == failingCall_ || (persistent_ && calls_ > failingCall_)) {
        // Stays set for good, so a run that ends with it false made fewer matching calls than
        // failingCall_.
        fired_ = true;
        errno = error_;
        return true;
    }
    return false;
}

// The file is not touched on a failure: even with O_CREAT or O_TRUNC nothing is created or
// emptied.
int FailingSystemCalls::open(const char* path, int flags, mode_t mode) {
    return fails(CallKind::Open) ? -1 : SystemCalls::open(path, flags, mode);
}
// On a failure nameTemplate keeps its placeholder characters, as no name was chosen.
int FailingSystemCalls::makeTemporary(char* nameTemplate, int flags) {
    return fails(CallKind::MakeTemporary) ? -1 : SystemCalls::makeTemporary(nameTemplate, flags);
}
ssize_t FailingSystemCalls::read(int fd, void* buffer, size_t size) {
    return fails(CallKind::Read) ? -1 : SystemCalls::read(fd, buffer, size);
}
// An injected failure writes no byte at all; partial writes come from ShortWritingSystemCalls.
ssize_t FailingSystemCalls::write(int fd, const void* buffer, size_t size) {
    return fails(CallKind::Write) ? -1 : SystemCalls::write(fd, buffer, size);
}
off_t FailingSystemCalls::seek(int fd, off_t offset, int whence) {
    return fails(CallKind::Seek) ? -1 : SystemCalls::seek(fd, offset, whence);
}
int FailingSystemCalls::truncate(int fd, off_t length) {
    return fails(CallKind::Truncate) ? -1 : SystemCalls::truncate(fd, length);
}
int FailingSystemCalls::sync(int fd) {
    return fails(CallKind::Sync) ? -1 : SystemCalls::sync(fd);
}
int FailingSystemCalls::close(int fd) {
    if (fails(CallKind::Close)) {
        // The real close may change errno, so the injected error is kept and put back after it.
        // Without the real close, each injected failure would leak a descriptor.
        const int error = errno;
        (void)SystemCalls::close(fd);
        errno = error;
        return -1;
    }
    return SystemCalls::close(fd);
}
int FailingSystemCalls::lock(int fd, int operation) {
    return fails(CallKind::Lock) ? -1 : SystemCalls::lock(fd, operation);
}
int FailingSystemCalls::status(int fd, struct stat* result) {
    return fails(CallKind::Status) ? -1 : SystemCalls::status(fd, result);
}
int FailingSystemCalls::pathStatus(const char* path, struct stat* result) {
    return fails(CallKind::PathStatus) ? -1 : SystemCalls::pathStatus(path, result);
}
int FailingSystemCalls::linkStatus(const char* path, struct stat* result) {
    return fails(CallKind::LinkStatus) ? -1 : SystemCalls::linkStatus(path, result);
}
ssize_t FailingSystemCalls::readLink(const char* path, char* buffer, size_t size) {
    return fails(CallKind::ReadLink) ? -1 : SystemCalls::readLink(path, buffer, size);
}
// Neither name changes on a failure, so the old file at the target stays in place.
int FailingSystemCalls::rename(const char* from, const char* to) {
    return fails(CallKind::Rename) ? -1 : SystemCalls::rename(from, to);
}
int FailingSystemCalls::unlink(const char* path) {
    return fails(CallKind::Unlink) ? -1 : SystemCalls::unlink(path);
}
int FailingSystemCalls::changeMode(int fd, mode_t mode) {
    return fails(CallKind::ChangeMode) ? -1 : SystemCalls::changeMode(fd, mode);
}
int FailingSystemCalls::changeOwner(int fd, uid_t owner, gid_t group) {
    return fails(CallKind::ChangeOwner) ? -1 : SystemCalls::changeOwner(fd, owner, group);
}
ssize_t FailingSystemCalls::listAttributes(int fd, char* buffer, size_t size) {
    return fails(CallKind::ListAttributes) ? -1 : SystemCalls::listAttributes(fd, buffer, size);
}
// On a failure names is left as the caller passed it.
int FailingSystemCalls::listFolder(const char* path, std::vector<std::string>& names) {
    return fails(CallKind::ListFolder) ? -1 : SystemCalls::listFolder(path, names);
}

// Counts attempts, including those the real call fails. A caller that loops over 10 bytes gets
// through 5, 2, 1, 1 and 1, so five writes.
ssize_t ShortWritingSystemCalls::write(int fd, const void* buffer, size_t size) {
    ++writes_;
    // A size of 1 is passed whole, since half of it rounds to 0 and a retrying caller would never
    // advance.
    return SystemCalls::write(fd, buffer, size > 1 ? size / 2 : size);
}

}  // namespace tessaril::test
