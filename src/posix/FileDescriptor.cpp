/*
 * Keeps a descriptor from being closed twice: release() leaves -1 behind before the system closes
 * the number, so a later close() or the destructor does nothing. The error helpers build
 * exceptions from errno or from an earlier error.
 */
#include "posix/FileDescriptor.h"

#include <cerrno>

#include "posix/SystemCalls.h"

namespace tessaril {

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    // Self-assignment would otherwise close the descriptor it should keep.
    if (this != &other) {
        (void)close();
        fd_ = other.release();
    }
    return *this;
}

FileDescriptor::~FileDescriptor() {
    (void)close();
}

int FileDescriptor::release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

std::error_code FileDescriptor::close() {
    if (fd_ < 0) {
        return {};
    }
    // The descriptor is gone after close() whatever it returns: never retry it.
    const int result = systemCalls().close(release());
    return result == 0 ? std::error_code{} : std::error_code(errno, std::generic_category());
}

std::system_error fileError(std::string_view action, const std::string& path) {
    return std::system_error(errno, std::generic_category(), std::string(action) + " " + path);
}

std::system_error withNote(const std::system_error& error, std::string_view note) {
    std::string what = error.what();
    // The new exception appends the reason again, so it is cut here to appear once, after the
    // note.
    const std::string reason = ": " + error.code().message();
    if (what.ends_with(reason)) {
        what.resize(what.size() - reason.size());
    }
    return std::system_error(error.code(), what + std::string(note));
}

}  // namespace tessaril
