#pragma once

#include <string>

namespace tessaril {

// The folder part of a path: "." for a bare file name.
[[nodiscard]] std::string folderOf(const std::string& path);
[[nodiscard]] std::string fileNameOf(const std::string& path);

// Follows symbolic links until a path that is not one (or does not exist yet),
// so that a linked document is replaced at its target and the link stays.
[[nodiscard]] std::string followLinks(const std::string& path);

}  // namespace tessaril
