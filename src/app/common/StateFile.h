#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// A file in the state folder (see UserFolders.h): what the window keeps of
// its own use, such as its size and place, readable by its owner only.
namespace tessaril::StateFile {

// The file's bytes, up to `most` of them; nothing when there is no file. Only
// a regular file is read, without waiting on it. Throws std::system_error
// naming the file when it cannot be read.
[[nodiscard]] std::optional<std::string> read(const std::string& file, std::size_t most);

// Makes `bytes` the file's whole content, as SettingsFile::writeOutputPath
// does: through a temporary file beside it that replaces it whole, after the
// temporary files of a killed write are swept, making the folders that are
// missing. The file is left mode 0600, whatever it had. Throws
// std::system_error naming the file or folder when it cannot.
void write(const std::string& file, std::string_view bytes);

}  // namespace tessaril::StateFile
