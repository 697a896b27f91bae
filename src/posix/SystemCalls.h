#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>

#include <string>
#include <vector>

struct aiocb;
struct statfs;

namespace tessaril {

// Every system call that the program makes on files goes through here, under
// its own name, so that tests can make any one of them fail and check that
// nothing is lost. Each behaves as the call of that name does: a result of -1
// with errno set on failure.
class SystemCalls {
public:
    virtual ~SystemCalls() = default;

    virtual int open(const char* path, int flags, mode_t mode);
    virtual int mkostemp(char* nameTemplate, int flags);
    virtual ssize_t read(int fd, void* buffer, size_t size);
    virtual ssize_t write(int fd, const void* buffer, size_t size);
    virtual off_t lseek(int fd, off_t offset, int whence);
    virtual int ftruncate(int fd, off_t length);
    virtual int fsync(int fd);
    virtual int sync_file_range(int fd, off_t offset, off_t size, unsigned int flags);
    // `request` must stay in place until aio_return() has taken its result.
    virtual int aio_fsync(int operation, aiocb* request);
    virtual int aio_error(const aiocb* request);
    virtual int aio_suspend(const aiocb* const requests[], int count, const timespec* timeout);
    virtual ssize_t aio_return(aiocb* request);
    virtual int close(int fd);
    // A read-only private mapping of `size` bytes of `fd` from its start:
    // MAP_FAILED on failure. Unmapped with munmap(2) directly.
    virtual void* mapForReading(int fd, size_t size);
    virtual int dup(int fd);
    virtual int flock(int fd, int operation);
    virtual int fstat(int fd, struct stat* result);
    virtual int fstatfs(int fd, struct statfs* result);
    virtual int stat(const char* path, struct stat* result);
    virtual int lstat(const char* path, struct stat* result);
    virtual ssize_t readlink(const char* path, char* buffer, size_t size);
    virtual int rename(const char* from, const char* to);
    // With RENAME_NOREPLACE: a rename that takes no name already in use.
    virtual int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                          unsigned int flags);
    virtual int unlink(const char* path);
    virtual int link(const char* existing, const char* newName);
    virtual int mkdir(const char* path, mode_t mode);
    virtual int fchmod(int fd, mode_t mode);
    virtual int fchown(int fd, uid_t owner, gid_t group);
    virtual ssize_t flistxattr(int fd, char* buffer, size_t size);
    virtual mode_t umask(mode_t mask);
    virtual ssize_t getrandom(void* buffer, size_t size, unsigned int flags);
    // The names in a folder, without "." and ".." (opendir, readdir, closedir).
    virtual int scandir(const char* path, std::vector<std::string>& names);
};

[[nodiscard]] SystemCalls& systemCalls();

// Routes the program's calls to `replacement` while it lives.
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
