#include "posix/SystemCalls.h"

#include <aio.h>
#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace tessaril {
namespace {

SystemCalls realCalls;
SystemCalls* current = &realCalls;

}  // namespace

int SystemCalls::open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}
int SystemCalls::makeTemporary(char* nameTemplate, int flags) {
    return ::mkostemp(nameTemplate, flags);
}
ssize_t SystemCalls::read(int fd, void* buffer, size_t size) {
    return ::read(fd, buffer, size);
}
ssize_t SystemCalls::write(int fd, const void* buffer, size_t size) {
    return ::write(fd, buffer, size);
}
off_t SystemCalls::seek(int fd, off_t offset, int whence) {
    return ::lseek(fd, offset, whence);
}
int SystemCalls::truncate(int fd, off_t length) {
    return ::ftruncate(fd, length);
}
int SystemCalls::sync(int fd) {
    return ::fsync(fd);
}
int SystemCalls::startWriteback(int fd) {
    return ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
}
int SystemCalls::startDataSync(aiocb& request) {
    return ::aio_fsync(O_DSYNC, &request);
}
int SystemCalls::dataSyncResult(aiocb& request, bool wait) {
    const aiocb* const requests[] = {&request};
    int error = ::aio_error(&request);
    for (; error == EINPROGRESS && wait; error = ::aio_error(&request)) {
        (void)::aio_suspend(requests, 1, nullptr);  // interrupted or done: look again
    }
    if (error == EINPROGRESS) {
        errno = EINPROGRESS;
        return -1;
    }
    (void)::aio_return(&request);  // frees the system's record of the request
    if (error != 0) {
        errno = error;
        return -1;
    }
    return 0;
}
int SystemCalls::close(int fd) {
    return ::close(fd);
}
int SystemCalls::lock(int fd, int operation) {
    return ::flock(fd, operation);
}
int SystemCalls::status(int fd, struct stat* result) {
    return ::fstat(fd, result);
}
int SystemCalls::pathStatus(const char* path, struct stat* result) {
    return ::stat(path, result);
}
int SystemCalls::linkStatus(const char* path, struct stat* result) {
    return ::lstat(path, result);
}
ssize_t SystemCalls::readLink(const char* path, char* buffer, size_t size) {
    return ::readlink(path, buffer, size);
}
int SystemCalls::rename(const char* from, const char* to) {
    return ::rename(from, to);
}
int SystemCalls::unlink(const char* path) {
    return ::unlink(path);
}
int SystemCalls::link(const char* existing, const char* newName) {
    return ::link(existing, newName);
}
int SystemCalls::makeFolder(const char* path, mode_t mode) {
    return ::mkdir(path, mode);
}
int SystemCalls::changeMode(int fd, mode_t mode) {
    return ::fchmod(fd, mode);
}
int SystemCalls::changeOwner(int fd, uid_t owner, gid_t group) {
    return ::fchown(fd, owner, group);
}

ssize_t SystemCalls::listAttributes(int fd, char* buffer, size_t size) {
    return ::flistxattr(fd, buffer, size);
}
int SystemCalls::listFolder(const char* path, std::vector<std::string>& names) {
    DIR* folder = ::opendir(path);
    if (!folder) {
        return -1;
    }
    names.clear();
    errno = 0;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            names.emplace_back(name);
        }
    }
    const int readError = errno;
    ::closedir(folder);
    errno = readError;
    return readError == 0 ? 0 : -1;
}

SystemCalls& systemCalls() {
    return *current;
}

SystemCallsOverride::SystemCallsOverride(SystemCalls& replacement) : previous_(current) {
    current = &replacement;
}

SystemCallsOverride::~SystemCallsOverride() {
    current = previous_;
}

}  // namespace tessaril
