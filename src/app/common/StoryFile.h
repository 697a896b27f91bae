#pragma once

#include <cstddef>
#include <string>

namespace tessaril::StoryFile {

// The longest story that a front end takes from a file: far more than anyone
// types, and little enough memory to hold twice.
inline constexpr std::size_t kLongest = std::size_t{256} << 20;

// The whole content of the text file at `path`, as a story takes it: a
// regular file (links followed) of at most kLongest bytes that is well-formed
// UTF-8 and holds no NUL byte, which no text does. Throws std::system_error
// naming the file when it cannot be read, is longer ("longer than 256 MiB")
// or is not such text ("not UTF-8 text").
[[nodiscard]] std::string readText(const std::string& path);

}  // namespace tessaril::StoryFile
