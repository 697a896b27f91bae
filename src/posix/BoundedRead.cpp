#include "posix/BoundedRead.h"

#include <algorithm>
#include <array>
#include <cerrno>

#include "posix/FileDescriptor.h"
#include "posix/SystemCalls.h"

namespace tessaril {

std::string readAtMost(int fd, const std::string& path, std::size_t most, std::size_t expected) {
    std::string bytes;
    bytes.reserve(std::min(expected, most));
    std::array<char, 1 << 16> chunk{};
    while (bytes.size() < most) {
        const std::size_t wanted = std::min(chunk.size(), most - bytes.size());
        const ssize_t count = systemCalls().read(fd, chunk.data(), wanted);
        if (count == 0) {
            break;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw fileError("Cannot read", path);
        }
        bytes.append(chunk.data(), static_cast<std::size_t>(count));
    }
    return bytes;
}

}  // namespace tessaril
