/*
 * Backs the descriptor with an anonymous file in memory, which text() reads back from its start
 * each time it is called.
 */
#include "support/CapturedOutput.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace tessaril::test {

CapturedOutput::CapturedOutput() : fd_(::memfd_create("captured output", MFD_CLOEXEC)) {
    if (fd_ < 0) {
        throw std::system_error(errno, std::generic_category(), "memfd_create");
    }
}

CapturedOutput::~CapturedOutput() {
    ::close(fd_);
}

std::string CapturedOutput::text() const {
    std::string text;
    char buffer[65536];
    for (off_t at = 0;;) {
        // Reading at an explicit offset leaves the descriptor's file position alone, so text() can
        // be called between writes and the next write still lands after the earlier ones.
        const ssize_t count = ::pread(fd_, buffer, sizeof buffer, at);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            throw std::system_error(errno, std::generic_category(), "captured output");
        }
        if (count == 0) {
            return text;
        }
        text.append(buffer, static_cast<std::size_t>(count));
        at += count;
    }
}

}  // namespace tessaril::test
