/*
 * Hands file calls to the C library through virtual methods, so that a derived class can stand in
 * for any of them. Callers reach the object in use through systemCalls(), which reads one pointer
 * shared by the whole process. SystemCallsOverride changes that pointer and its destructor puts
 * the former one back. Most methods only forward their arguments and leave errno as the call set
 * it; scandir() does more, joining three calls into one result.
 */
#include "posix/SystemCalls.h"

#include <aio.h>
#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace tessaril {
namespace {

SystemCalls realCalls;
// A plain pointer without a lock: change it only while no other thread is making calls through it.
SystemCalls* current = &realCalls;

}  // namespace

// The mode matters only when the flags can create a file, so callers that open an existing one
// pass 0.
int SystemCalls::open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}
int SystemCalls::mkostemp(char* nameTemplate, int flags) {
    return ::mkostemp(nameTemplate, flags);
}
ssize_t SystemCalls::read(int fd, void* buffer, size_t size) {
    return ::read(fd, buffer, size);
}
ssize_t SystemCalls::write(int fd, const void* buffer, size_t size) {
    return ::write(fd, buffer, size);
}
off_t SystemCalls::lseek(int fd, off_t offset, int whence) {
    return ::lseek(fd, offset, whence);
}
int SystemCalls::ftruncate(int fd, off_t length) {
    return ::ftruncate(fd, length);
}
int SystemCalls::fsync(int fd) {
    return ::fsync(fd);
}
int SystemCalls::sync_file_range(int fd, off_t offset, off_t size, unsigned int flags) {
    return ::sync_file_range(fd, offset, size, flags);
}
int SystemCalls::aio_fsync(int operation, aiocb* request) {
    return ::aio_fsync(operation, request);
}
int SystemCalls::aio_error(const aiocb* request) {
    return ::aio_error(request);
}
int SystemCalls::aio_suspend(const aiocb* const requests[], int count, const timespec* timeout) {
    return ::aio_suspend(requests, count, timeout);
}
ssize_t SystemCalls::aio_return(aiocb* request) {
    return ::aio_return(request);
}
int SystemCalls::close(int fd) {
    return ::close(fd);
}
// mmap refuses a length of 0 with EINVAL, so an empty file cannot be mapped this way. The mapping
// outlives a close of the descriptor.
void* SystemCalls::mapForReading(int fd, size_t size) {
    return ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
}
int SystemCalls::dup(int fd) {
    return ::dup(fd);
}
int SystemCalls::flock(int fd, int operation) {
    return ::flock(fd, operation);
}
int SystemCalls::fstat(int fd, struct stat* result) {
    return ::fstat(fd, result);
}
int SystemCalls::fstatfs(int fd, struct statfs* result) {
    return ::fstatfs(fd, result);
}
int SystemCalls::stat(const char* path, struct stat* result) {
    return ::stat(path, result);
}
int SystemCalls::lstat(const char* path, struct stat* result) {
    return ::lstat(path, result);
}
ssize_t SystemCalls::readlink(const char* path, char* buffer, size_t size) {
    return ::readlink(path, buffer, size);
}
int SystemCalls::rename(const char* from, const char* to) {
    return ::rename(from, to);
}
int SystemCalls::renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                           unsigned int flags) {
    return ::renameat2(fromFolder, from, toFolder, to, flags);
}
int SystemCalls::unlink(const char* path) {
    return ::unlink(path);
}
int SystemCalls::link(const char* existing, const char* newName) {
    return ::link(existing, newName);
}
int SystemCalls::mkdir(const char* path, mode_t mode) {
    return ::mkdir(path, mode);
}
int SystemCalls::fchmod(int fd, mode_t mode) {
    return ::fchmod(fd, mode);
}
int SystemCalls::fchown(int fd, uid_t owner, gid_t group) {
    return ::fchown(fd, owner, group);
}
ssize_t SystemCalls::flistxattr(int fd, char* buffer, size_t size) {
    return ::flistxattr(fd, buffer, size);
}
mode_t SystemCalls::umask(mode_t mask) {
    return ::umask(mask);
}
ssize_t SystemCalls::getrandom(void* buffer, size_t size, unsigned int flags) {
    return ::getrandom(buffer, size, flags);
}
// If the folder cannot be opened, `names` keeps its old content. If reading fails midway, it holds
// the entries read so far, so use it only when the result is 0. The order is whatever readdir
// gives, unsorted.
int SystemCalls::scandir(const char* path, std::vector<std::string>& names) {
    DIR* folder = ::opendir(path);
    if (!folder) {
        return -1;
    }
    names.clear();
    // readdir returns null both at the end and on an error, and only a changed errno tells them
    // apart, so it must be 0 beforehand.
    errno = 0;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            names.emplace_back(name);
        }
    }
    // Saved because closedir may change errno, then put back for the caller.
    const int readError = errno;
    ::closedir(folder);
    errno = readError;
    return readError == 0 ? 0 : -1;
}

SystemCalls& systemCalls() {
    return *current;
}

// Keeps a reference to the replacement, which must therefore outlive this object. Overrides can
// nest, each remembering the one before it.
SystemCallsOverride::SystemCallsOverride(SystemCalls& replacement) : previous_(current) {
    current = &replacement;
}

// Nested overrides must end in reverse order, or a pointer to an earlier replacement would be put
// back.
SystemCallsOverride::~SystemCallsOverride() {
    current = previous_;
}

}  // namespace tessaril
