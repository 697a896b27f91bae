#include "posix/BoundedRead.h"

#include <algorithm>

#include "posix/FileBytes.h"

namespace tessaril {
namespace {

// Room for a file that says nothing of its size: most such are small.
constexpr std::size_t kFirstRoom = 4096;

}  // namespace

std::string readAtMost(int fd, const std::string& path, std::size_t most, std::size_t expected) {
    // Read straight into the string. The expected size and a byte more: a
    // file that keeps its size is then read whole, its end seen, in that room.
    std::string bytes;
    std::size_t filled = 0;
    std::size_t room = std::min(most, std::max(expected + 1, kFirstRoom));
    for (;;) {
        bytes.resize(room);
        filled += FileBytes::read(fd, path, bytes.data() + filled, room - filled);
        if (filled < room || room == most) {
            break;
        }
        room = std::min(most, room * 2);
    }
    bytes.resize(filled);
    return bytes;
}

}  // namespace tessaril
