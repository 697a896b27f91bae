/*
 * Makes a temporary file that either gets its final name in keep() or is unlinked by the
 * destructor.
 */
#include "posix/TemporaryFile.h"

#include <fcntl.h>

#include "posix/SystemCalls.h"

namespace tessaril {

TemporaryFile::TemporaryFile(std::string nameTemplate, std::string name)
    : name_(std::move(name)), path_(std::move(nameTemplate)) {
    // Held until the constructor ends, so no signal falls between making the file and arming its
    // removal.
    const SignalsHeldBack heldBack;
    const int fd = systemCalls().mkostemp(path_.data(), O_CLOEXEC);
    if (fd < 0) {
        throw fileError("Cannot make a temporary file for", name_);
    }
    file_ = FileDescriptor(fd);
    removedOnSignal_ = RemovedOnSignal(path_);
}

TemporaryFile::~TemporaryFile() {
    if (!kept_) {
        (void)file_.close();
        (void)systemCalls().unlink(path_.c_str());
    }
}

void TemporaryFile::keep() {
    // Closed first, so a failure that close reports stops the rename; kept_ is then still false
    // and the destructor unlinks the file.
    if (const std::error_code error = file_.close()) {
        throw std::system_error(error, "Cannot close " + name_);
    }
    if (systemCalls().rename(path_.c_str(), name_.c_str()) != 0) {
        throw fileError("Cannot rename a temporary file to", name_);
    }
    kept_ = true;
    removedOnSignal_.release();
}

}  // namespace tessaril
