#pragma once

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "posix/SystemCalls.h"

namespace tessaril::test {

// The real calls, except that the Nth call of one kind fails with a chosen
// errno, as a full disk, a read-only remount or a failing device would make it
// fail. By default every call of that kind fails. Persistent: that call and
// every later one of its kind fail. A failed close still releases the
// descriptor, as it does on Linux.
class FailingSystemCalls : public SystemCalls {
public:
    enum class Call {
        Any,
        Open,
        MakeTemporary,
        Read,
        Write,
        Seek,
        Truncate,
        Sync,
        DataSync,
        Close,
        Lock,
        Status,
        PathStatus,
        LinkStatus,
        ReadLink,
        Rename,
        Unlink,
        Link,
        MakeFolder,
        ChangeMode,
        ChangeOwner,
        ListAttributes,
        ListFolder,
    };

    FailingSystemCalls(Call call, int error, int failingCall = 1, bool persistent = true)
        : call_(call), error_(error), failingCall_(failingCall), persistent_(persistent) {}

    // Whether any call has failed.
    [[nodiscard]] bool fired() const { return fired_; }

    int open(const char* path, int flags, mode_t mode) override {
        return fails(Call::Open) ? -1 : SystemCalls::open(path, flags, mode);
    }
    int makeTemporary(char* nameTemplate, int flags) override {
        return fails(Call::MakeTemporary) ? -1 : SystemCalls::makeTemporary(nameTemplate, flags);
    }
    ssize_t read(int fd, void* buffer, size_t size) override {
        return fails(Call::Read) ? -1 : SystemCalls::read(fd, buffer, size);
    }
    ssize_t write(int fd, const void* buffer, size_t size) override {
        return fails(Call::Write) ? -1 : SystemCalls::write(fd, buffer, size);
    }
    off_t seek(int fd, off_t offset, int whence) override {
        return fails(Call::Seek) ? -1 : SystemCalls::seek(fd, offset, whence);
    }
    int truncate(int fd, off_t length) override {
        return fails(Call::Truncate) ? -1 : SystemCalls::truncate(fd, length);
    }
    int sync(int fd) override { return fails(Call::Sync) ? -1 : SystemCalls::sync(fd); }
    // A background sync fails in its result, as a failing disk makes it; one
    // still under way is only looked at, which is no call of its own.
    int dataSyncResult(aiocb& request, bool wait) override {
        const int result = SystemCalls::dataSyncResult(request, wait);
        if (result != 0 && errno == EINPROGRESS) {
            return result;
        }
        return fails(Call::DataSync) ? -1 : result;
    }
    int close(int fd) override {
        if (fails(Call::Close)) {
            const int error = errno;
            (void)SystemCalls::close(fd);
            errno = error;
            return -1;
        }
        return SystemCalls::close(fd);
    }
    int lock(int fd, int operation) override {
        return fails(Call::Lock) ? -1 : SystemCalls::lock(fd, operation);
    }
    int status(int fd, struct stat* result) override {
        return fails(Call::Status) ? -1 : SystemCalls::status(fd, result);
    }
    int pathStatus(const char* path, struct stat* result) override {
        return fails(Call::PathStatus) ? -1 : SystemCalls::pathStatus(path, result);
    }
    int linkStatus(const char* path, struct stat* result) override {
        return fails(Call::LinkStatus) ? -1 : SystemCalls::linkStatus(path, result);
    }
    ssize_t readLink(const char* path, char* buffer, size_t size) override {
        return fails(Call::ReadLink) ? -1 : SystemCalls::readLink(path, buffer, size);
    }
    int rename(const char* from, const char* to) override {
        return fails(Call::Rename) ? -1 : SystemCalls::rename(from, to);
    }
    int unlink(const char* path) override {
        return fails(Call::Unlink) ? -1 : SystemCalls::unlink(path);
    }
    int link(const char* existing, const char* newName) override {
        return fails(Call::Link) ? -1 : SystemCalls::link(existing, newName);
    }
    int makeFolder(const char* path, mode_t mode) override {
        return fails(Call::MakeFolder) ? -1 : SystemCalls::makeFolder(path, mode);
    }
    int changeMode(int fd, mode_t mode) override {
        return fails(Call::ChangeMode) ? -1 : SystemCalls::changeMode(fd, mode);
    }
    int changeOwner(int fd, uid_t owner, gid_t group) override {
        return fails(Call::ChangeOwner) ? -1 : SystemCalls::changeOwner(fd, owner, group);
    }
    ssize_t listAttributes(int fd, char* buffer, size_t size) override {
        return fails(Call::ListAttributes) ? -1 : SystemCalls::listAttributes(fd, buffer, size);
    }
    int listFolder(const char* path, std::vector<std::string>& names) override {
        return fails(Call::ListFolder) ? -1 : SystemCalls::listFolder(path, names);
    }

private:
    // Counts the call and says whether it is to fail; errno is then set.
    bool fails(Call call) {
        if (call_ != Call::Any && call != call_) {
            return false;
        }
        ++calls_;
        if (calls_ == failingCall_ || (persistent_ && calls_ > failingCall_)) {
            fired_ = true;
            errno = error_;
            return true;
        }
        return false;
    }

    Call call_;
    int error_;
    int failingCall_;
    bool persistent_;
    int calls_ = 0;
    bool fired_ = false;
};

[[nodiscard]] inline std::string_view nameOf(FailingSystemCalls::Call call) {
    using Call = FailingSystemCalls::Call;
    switch (call) {
        case Call::Any:
            return "Any";
        case Call::Open:
            return "Open";
        case Call::MakeTemporary:
            return "MakeTemporary";
        case Call::Read:
            return "Read";
        case Call::Write:
            return "Write";
        case Call::Seek:
            return "Seek";
        case Call::Truncate:
            return "Truncate";
        case Call::Sync:
            return "Sync";
        case Call::DataSync:
            return "DataSync";
        case Call::Close:
            return "Close";
        case Call::Lock:
            return "Lock";
        case Call::Status:
            return "Status";
        case Call::PathStatus:
            return "PathStatus";
        case Call::LinkStatus:
            return "LinkStatus";
        case Call::ReadLink:
            return "ReadLink";
        case Call::Rename:
            return "Rename";
        case Call::Unlink:
            return "Unlink";
        case Call::Link:
            return "Link";
        case Call::MakeFolder:
            return "MakeFolder";
        case Call::ChangeMode:
            return "ChangeMode";
        case Call::ChangeOwner:
            return "ChangeOwner";
        case Call::ListAttributes:
            return "ListAttributes";
        case Call::ListFolder:
            return "ListFolder";
    }
    return "?";
}

}  // namespace tessaril::test
