#include "platform/LockedDocument.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/FilePaths.h"
#include "platform/SystemCalls.h"

namespace tessaril {
namespace {

std::string systemReason(int error) {
    return std::generic_category().message(error);
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

LockedDocument::LockedDocument(FileDescriptor file, std::string path, const struct stat& status,
                               bool created)
    : file_(std::move(file)), path_(std::move(path)), status_(status), created_(created) {}

LockedDocument::LockedDocument(LockedDocument&& other) noexcept
    : file_(std::move(other.file_)),
      path_(std::move(other.path_)),
      status_(other.status_),
      created_(std::exchange(other.created_, false)) {}

LockedDocument::~LockedDocument() {
    // An Add that failed on a document it had just created leaves no empty file.
    // The lock is still held here, so nobody else is using it.
    if (created_) {
        systemCalls().unlink(path_.c_str());
    }
}

std::optional<LockedDocument> LockedDocument::open(const std::string& path, std::string& reason) {
    // Another copy may replace the document between our open and our lock; then
    // the lock is on a file that is no longer the document, and we start again.
    constexpr int kAttempts = 20;
    std::string target;
    try {
        target = followLinks(path);
    } catch (const std::system_error& error) {
        reason = error.what();
        return std::nullopt;
    }
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        bool created = false;
        int fd = systemCalls().open(target.c_str(), O_RDWR | O_CLOEXEC, 0);
        if (fd < 0 && errno == ENOENT) {
            fd = systemCalls().open(target.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            created = fd >= 0;
            if (fd < 0 && errno == EEXIST) {
                continue;
            }
        }
        if (fd < 0) {
            reason = systemReason(errno);
            return std::nullopt;
        }
        FileDescriptor file(fd);
        if (systemCalls().lock(file.get(), LOCK_EX | LOCK_NB) != 0) {
            reason = errno == EWOULDBLOCK ? "it is in use by another copy of Tessaril"
                                          : systemReason(errno);
            return std::nullopt;
        }
        struct stat opened {};
        struct stat atPath {};
        if (systemCalls().status(file.get(), &opened) != 0) {
            reason = systemReason(errno);
            return std::nullopt;
        }
        if (systemCalls().pathStatus(target.c_str(), &atPath) == 0) {
            if (sameFile(opened, atPath)) {
                return LockedDocument(std::move(file), target, opened, created);
            }
        } else if (errno != ENOENT) {
            reason = systemReason(errno);
            return std::nullopt;
        }
    }
    reason = "it keeps being replaced by another program";
    return std::nullopt;
}

}  // namespace tessaril
