#pragma once

#include <cstddef>
#include <string>

namespace tessaril {

// Reads from `fd` until the end of the file or until `most` bytes have come,
// through short reads and interruptions, so that a file without end cannot
// take all memory. `expected`, the size that the file says it has, is room
// made at once. Throws std::system_error naming `path` when a read fails.
[[nodiscard]] std::string readAtMost(int fd, const std::string& path, std::size_t most,
                                     std::size_t expected = 0);

}  // namespace tessaril
