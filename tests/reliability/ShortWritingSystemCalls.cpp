/*
 * Halves each write before passing it on: 5 bytes become 2, 1 stays 1.
 */
#include "ShortWritingSystemCalls.h"

namespace tessaril::test {

ssize_t ShortWritingSystemCalls::write(int fd, const void* buffer, size_t size) {
    ++writes_;
    return SystemCalls::write(fd, buffer, size > 1 ? size / 2 : size);
}

}  // namespace tessaril::test
