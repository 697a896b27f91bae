/*
 * Puts a counting gate in front of each system call it overrides. An override first asks fails()
 * whether this call is the chosen one; if so it returns the failure value of its kind with errno
 * set, and otherwise it forwards to the SystemCalls base. Two overrides differ: close() does the
 * real work even when it reports failure, and aio_error() asks the real call first and counts only
 * finished requests. The counter and the fired flag belong to the object and are not reset, so a
 * new scenario needs a new object. nameOf() turns the chosen kind into text.
 */
#pragma once

#include <sys/mman.h>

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
    // Every value but Any is passed to fails() by exactly one override, most often the one of the
    // same name; AioFsync belongs to aio_error(). A new value needs an override that passes it, or
    // choosing it makes nothing fail, and a case in nameOf().
    enum class Call {
        Any,
        Open,
        Mkostemp,
        Read,
        Write,
        Lseek,
        Ftruncate,
        Fsync,
        AioFsync,
        Close,
        MapForReading,
        Dup,
        Flock,
        Fstat,
        Fstatfs,
        Stat,
        Lstat,
        Readlink,
        Rename,
        Renameat2,
        Unlink,
        Link,
        Mkdir,
        Fchmod,
        Fchown,
        Flistxattr,
        Scandir,
        Getrandom,
    };

    // `failingCall` counts from 1 and counts only calls that match `call`. With failingCall 3 the
    // first two go through and the third fails; the fourth fails too if `persistent` is true and
    // goes through if it is false. With 0, a persistent object fails from the first call on and
    // any other never fails.
    FailingSystemCalls(Call call, int error, int failingCall = 1, bool persistent = true)
        : call_(call), error_(error), failingCall_(failingCall), persistent_(persistent) {}

    // Whether any call has failed.
    [[nodiscard]] bool fired() const { return fired_; }

    // As in most of the overrides below, a failing call never reaches the base, so it has no
    // effect on files, descriptors or the caller's buffers. The qualified SystemCalls:: name is
    // what reaches the base; an unqualified call would come back to this override.
    int open(const char* path, int flags, mode_t mode) override {
        return fails(Call::Open) ? -1 : SystemCalls::open(path, flags, mode);
    }
    int mkostemp(char* nameTemplate, int flags) override {
        return fails(Call::Mkostemp) ? -1 : SystemCalls::mkostemp(nameTemplate, flags);
    }
    ssize_t read(int fd, void* buffer, size_t size) override {
        return fails(Call::Read) ? -1 : SystemCalls::read(fd, buffer, size);
    }
    ssize_t write(int fd, const void* buffer, size_t size) override {
        return fails(Call::Write) ? -1 : SystemCalls::write(fd, buffer, size);
    }
    off_t lseek(int fd, off_t offset, int whence) override {
        return fails(Call::Lseek) ? -1 : SystemCalls::lseek(fd, offset, whence);
    }
    int ftruncate(int fd, off_t length) override {
        return fails(Call::Ftruncate) ? -1 : SystemCalls::ftruncate(fd, length);
    }
    int fsync(int fd) override { return fails(Call::Fsync) ? -1 : SystemCalls::fsync(fd); }
    // A background sync fails in its result, as a failing disk makes it; one
    // still under way is only looked at, which is no call of its own.
    int aio_error(const aiocb* request) override {
        // The real status comes first because a caller may poll a running request any number of
        // times, and counting those polls would make the failing call depend on timing. If the
        // polls give EINPROGRESS, EINPROGRESS, 0, only the last one counts.
        const int result = SystemCalls::aio_error(request);
        if (result == EINPROGRESS) {
            return result;
        }
        // aio_error() returns the error number itself, not -1, so the chosen error is the return
        // value here. It replaces whatever the finished request really returned.
        return fails(Call::AioFsync) ? error_ : result;
    }
    int close(int fd) override {
        if (fails(Call::Close)) {
            // The real close may overwrite errno, so the value that fails() set is kept aside and
            // put back for the caller to see.
            const int error = errno;
            (void)SystemCalls::close(fd);
            errno = error;
            return -1;
        }
        return SystemCalls::close(fd);
    }
    void* mapForReading(int fd, size_t size) override {
        // A mapping reports failure as MAP_FAILED, not as a null pointer or a plain -1.
        return fails(Call::MapForReading) ? MAP_FAILED : SystemCalls::mapForReading(fd, size);
    }
    int dup(int fd) override { return fails(Call::Dup) ? -1 : SystemCalls::dup(fd); }
    int flock(int fd, int operation) override {
        return fails(Call::Flock) ? -1 : SystemCalls::flock(fd, operation);
    }
    int fstat(int fd, struct stat* result) override {
        return fails(Call::Fstat) ? -1 : SystemCalls::fstat(fd, result);
    }
    int fstatfs(int fd, struct statfs* result) override {
        return fails(Call::Fstatfs) ? -1 : SystemCalls::fstatfs(fd, result);
    }
    int stat(const char* path, struct stat* result) override {
        return fails(Call::Stat) ? -1 : SystemCalls::stat(path, result);
    }
    int lstat(const char* path, struct stat* result) override {
        return fails(Call::Lstat) ? -1 : SystemCalls::lstat(path, result);
    }
    ssize_t readlink(const char* path, char* buffer, size_t size) override {
        return fails(Call::Readlink) ? -1 : SystemCalls::readlink(path, buffer, size);
    }
    int rename(const char* from, const char* to) override {
        return fails(Call::Rename) ? -1 : SystemCalls::rename(from, to);
    }
    int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                  unsigned int flags) override {
        return fails(Call::Renameat2)
                   ? -1
                   : SystemCalls::renameat2(fromFolder, from, toFolder, to, flags);
    }
    int unlink(const char* path) override {
        return fails(Call::Unlink) ? -1 : SystemCalls::unlink(path);
    }
    int link(const char* existing, const char* newName) override {
        return fails(Call::Link) ? -1 : SystemCalls::link(existing, newName);
    }
    int mkdir(const char* path, mode_t mode) override {
        return fails(Call::Mkdir) ? -1 : SystemCalls::mkdir(path, mode);
    }
    int fchmod(int fd, mode_t mode) override {
        return fails(Call::Fchmod) ? -1 : SystemCalls::fchmod(fd, mode);
    }
    int fchown(int fd, uid_t owner, gid_t group) override {
        return fails(Call::Fchown) ? -1 : SystemCalls::fchown(fd, owner, group);
    }
    ssize_t flistxattr(int fd, char* buffer, size_t size) override {
        return fails(Call::Flistxattr) ? -1 : SystemCalls::flistxattr(fd, buffer, size);
    }
    ssize_t getrandom(void* buffer, size_t size, unsigned int flags) override {
        return fails(Call::Getrandom) ? -1 : SystemCalls::getrandom(buffer, size, flags);
    }
    int scandir(const char* path, std::vector<std::string>& names) override {
        // On a chosen failure `names` keeps whatever the caller had in it.
        return fails(Call::Scandir) ? -1 : SystemCalls::scandir(path, names);
    }

private:
    // Counts the call and says whether it is to fail; errno is then set.
    bool fails(Call call) {
        // Calls of another kind leave the counter alone. With Any all kinds share one count: for
        // failingCall 3, an open, a write and an fsync make the fsync fail.
        if (call_ != Call::Any && call != call_) {
            return false;
        }
        ++calls_;
        // The equality picks out the Nth call and the second half extends the failure to later
        // ones. Failed calls are counted as well, so a one-time failure is over by the next
        // matching call.
        if (calls_ == failingCall_ || (persistent_ && calls_ > failingCall_)) {
            fired_ = true;
            // Set last, right before the override returns its failure value, so that the caller
            // finds the chosen error.
            errno = error_;
            return true;
        }
        return false;
    }

    Call call_;
    int error_;
    int failingCall_;
    bool persistent_;
    // Matching calls so far, both forwarded and failed.
    int calls_ = 0;
    // Stays true once set, even if later calls go through.
    bool fired_ = false;
};

// The views point to string literals, so they stay valid for the whole run.
[[nodiscard]] inline std::string_view nameOf(FailingSystemCalls::Call call) {
    using Call = FailingSystemCalls::Call;
    // There is no default case, so a compiler that checks switches over enums can warn when a new
    // value has no name here.
    switch (call) {
        case Call::Any:
            return "Any";
        case Call::Open:
            return "Open";
        case Call::Mkostemp:
            return "Mkostemp";
        case Call::Read:
            return "Read";
        case Call::Write:
            return "Write";
        case Call::Lseek:
            return "Lseek";
        case Call::Ftruncate:
            return "Ftruncate";
        case Call::Fsync:
            return "Fsync";
        case Call::AioFsync:
            return "AioFsync";
        case Call::Close:
            return "Close";
        case Call::MapForReading:
            return "MapForReading";
        case Call::Dup:
            return "Dup";
        case Call::Flock:
            return "Flock";
        case Call::Fstat:
            return "Fstat";
        case Call::Fstatfs:
            return "Fstatfs";
        case Call::Stat:
            return "Stat";
        case Call::Lstat:
            return "Lstat";
        case Call::Readlink:
            return "Readlink";
        case Call::Rename:
            return "Rename";
        case Call::Renameat2:
            return "Renameat2";
        case Call::Unlink:
            return "Unlink";
        case Call::Link:
            return "Link";
        case Call::Mkdir:
            return "Mkdir";
        case Call::Fchmod:
            return "Fchmod";
        case Call::Fchown:
            return "Fchown";
        case Call::Flistxattr:
            return "Flistxattr";
        case Call::Scandir:
            return "Scandir";
        case Call::Getrandom:
            return "Getrandom";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "?";
}

}  // namespace tessaril::test
