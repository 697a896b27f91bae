#include "posix/BoundedRead.h"

#include <algorithm>
#include <array>
#include <cerrno>

#include "posix/FileBytes.h"

namespace tessaril {

std::string readAtMost(int fd, const std::string& path, std::size_t most, std::size_t expected) {
    std::string bytes;
    bytes.reserve(std::min(expected, most));
    std::array<char, 1 << 16> chunk{};
    while (bytes.size() < most) {
        const std::size_t wanted = std::min(chunk.size(), most - bytes.size());
        const std::size_t count = FileBytes::read(fd, path, chunk.data(), wanted);
        bytes.append(chunk.data(), count);
        if (count < wanted) {
            break;
        }
    }
    return bytes;
}

}  // namespace tessaril
