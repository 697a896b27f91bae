#include "posix/TemporaryLink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "posix/FileDescriptor.h"
#include "posix/SystemCalls.h"

namespace tessaril {
namespace {

// A few tries: mkostemp finds a free name, which another process working
// beside the same file could take before the link does.
constexpr int kTries = 8;

}  // namespace

TemporaryLink::TemporaryLink(const std::string& existing, const std::string& nameTemplate,
                             std::string name)
    : name_(std::move(name)) {
    const SignalsHeldBack heldBack;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        path_ = nameTemplate;
        const int fd = systemCalls().mkostemp(path_.data(), O_CLOEXEC);
        if (fd < 0) {
            throw fileError("Cannot make a temporary name for", name_);
        }
        (void)systemCalls().close(fd);
        if (systemCalls().unlink(path_.c_str()) != 0) {
            throw fileError("Cannot make a temporary name for", name_);
        }
        if (systemCalls().link(existing.c_str(), path_.c_str()) == 0) {
            made_ = true;
            removedOnSignal_ = RemovedOnSignal(path_);
            return;
        }
        // A file system without hard links, or a file with all the links it may have.
        if (errno == EPERM || errno == ENOTSUP || errno == EMLINK) {
            return;
        }
        if (errno != EEXIST) {
            throw fileError("Cannot keep the old content of " + existing + " as", name_);
        }
    }
    errno = EEXIST;
    throw fileError("Cannot make a temporary name for", name_);
}

TemporaryLink::~TemporaryLink() {
    if (made_) {
        (void)systemCalls().unlink(path_.c_str());
    }
}

void TemporaryLink::keep() {
    if (systemCalls().rename(path_.c_str(), name_.c_str()) != 0) {
        throw fileError("Cannot rename a temporary file to", name_);
    }
    made_ = false;
    removedOnSignal_.release();
}

}  // namespace tessaril
