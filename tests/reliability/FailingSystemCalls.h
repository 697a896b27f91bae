#pragma once

#include <string_view>

#include "platform/SystemCalls.h"

namespace tessaril::test {

enum class CallKind {
    Any,
    Open,
    MakeTemporary,
    Read,
    Write,
    Seek,
    Truncate,
    Sync,
    Close,
    Lock,
    Status,
    PathStatus,
    LinkStatus,
    ReadLink,
    Rename,
    Unlink,
    ChangeMode,
    ChangeOwner,
    ListAttributes,
    ListFolder,
};

[[nodiscard]] std::string_view nameOf(CallKind kind);

// The real calls, except that the Nth call of one kind fails with a chosen
// errno, as a full disk, a read-only remount or a failing device would make it
// fail. Persistent: that call and every later one of its kind fail. A failed
// close still releases the descriptor, as it does on Linux.
class FailingSystemCalls : public SystemCalls {
public:
    FailingSystemCalls(CallKind kind, int error, int failingCall, bool persistent)
        : kind_(kind), error_(error), failingCall_(failingCall), persistent_(persistent) {}

    [[nodiscard]] bool fired() const { return fired_; }

    int open(const char* path, int flags, mode_t mode) override;
    int makeTemporary(char* nameTemplate, int flags) override;
    ssize_t read(int fd, void* buffer, size_t size) override;
    ssize_t write(int fd, const void* buffer, size_t size) override;
    off_t seek(int fd, off_t offset, int whence) override;
    int truncate(int fd, off_t length) override;
    int sync(int fd) override;
    int close(int fd) override;
    int lock(int fd, int operation) override;
    int status(int fd, struct stat* result) override;
    int pathStatus(const char* path, struct stat* result) override;
    int linkStatus(const char* path, struct stat* result) override;
    ssize_t readLink(const char* path, char* buffer, size_t size) override;
    int rename(const char* from, const char* to) override;
    int unlink(const char* path) override;
    int changeMode(int fd, mode_t mode) override;
    int changeOwner(int fd, uid_t owner, gid_t group) override;
    ssize_t listAttributes(int fd, char* buffer, size_t size) override;
    int listFolder(const char* path, std::vector<std::string>& names) override;

private:
    // Counts the call and says whether it is to fail; errno is then set.
    bool fails(CallKind kind);

    CallKind kind_;
    int error_;
    int failingCall_;
    bool persistent_;
    int calls_ = 0;
    bool fired_ = false;
};

// The real calls, except that every write writes at most half of what it is
// given (and at least one byte), as a pipe or a nearly full disk may.
class ShortWritingSystemCalls : public SystemCalls {
public:
    ssize_t write(int fd, const void* buffer, size_t size) override;
    [[nodiscard]] int writes() const { return writes_; }

private:
    int writes_ = 0;
};

}  // namespace tessaril::test
