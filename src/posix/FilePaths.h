#pragma once

#include <string>
#include <system_error>

namespace tessaril {

// The folder part of a path: "." for a bare file name.
[[nodiscard]] std::string folderOf(const std::string& path);
[[nodiscard]] std::string fileNameOf(const std::string& path);

// Follows symbolic links until a path that is not one (or does not exist yet),
// so that a linked document is replaced at its target and the link stays.
// Throws std::system_error when a link cannot be read: going on with the link's
// own path would replace the link by a file.
[[nodiscard]] std::string followLinks(const std::string& path);

// Makes `folder` and any missing folders above it, each readable by its owner
// only, as a configuration folder should be. Throws std::system_error
// ("cannot make the folder FOLDER") unless it is a folder now.
void makeFolders(const std::string& folder);

}  // namespace tessaril
