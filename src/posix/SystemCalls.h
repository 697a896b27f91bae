#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <vector>

struct aiocb;

namespace tessaril {

// Every file-system call that the platform layer makes goes through here, so
// that tests can make any one of them fail and check that nothing is lost.
class SystemCalls {
public:
    virtual ~SystemCalls() = default;

    virtual int open(const char* path, int flags, mode_t mode);
    virtual int makeTemporary(char* nameTemplate, int flags);  // mkostemp
    virtual ssize_t read(int fd, void* buffer, size_t size);
    virtual ssize_t write(int fd, const void* buffer, size_t size);
    virtual off_t seek(int fd, off_t offset, int whence);
    virtual int truncate(int fd, off_t length);
    virtual int sync(int fd);  // fsync
    // Starts writing the file's dirty pages to disk without waiting for them
    // (sync_file_range with SYNC_FILE_RANGE_WRITE over the whole file).
    virtual int startWriteback(int fd);
    // Starts syncing the data of the file that `request` names while the
    // caller goes on (aio_fsync with O_DSYNC); `request` must stay in place
    // until dataSyncResult() has given the result.
    virtual int startDataSync(aiocb& request);
    // The result of a started data sync: 0, or -1 with errno; -1 with
    // EINPROGRESS while it is under way, unless `wait` has it waited for.
    virtual int dataSyncResult(aiocb& request, bool wait);
    virtual int close(int fd);
    virtual int lock(int fd, int operation);                        // flock
    virtual int status(int fd, struct stat* result);                // fstat
    virtual int pathStatus(const char* path, struct stat* result);  // stat
    virtual int linkStatus(const char* path, struct stat* result);  // lstat
    virtual ssize_t readLink(const char* path, char* buffer, size_t size);
    virtual int rename(const char* from, const char* to);
    virtual int unlink(const char* path);
    virtual int link(const char* existing, const char* newName);        // a hard link
    virtual int makeFolder(const char* path, mode_t mode);              // mkdir
    virtual int changeMode(int fd, mode_t mode);                        // fchmod
    virtual int changeOwner(int fd, uid_t owner, gid_t group);          // fchown
    virtual ssize_t listAttributes(int fd, char* buffer, size_t size);  // flistxattr
    // The names in a folder, without "." and "..": 0, or -1 with errno.
    virtual int listFolder(const char* path, std::vector<std::string>& names);
};

[[nodiscard]] SystemCalls& systemCalls();

// Routes the platform layer's calls to `replacement` while it lives.
class SystemCallsOverride {
public:
    explicit SystemCallsOverride(SystemCalls& replacement);
    ~SystemCallsOverride();
    SystemCallsOverride(const SystemCallsOverride&) = delete;
    SystemCallsOverride& operator=(const SystemCallsOverride&) = delete;

private:
    SystemCalls* previous_;
};

}  // namespace tessaril
