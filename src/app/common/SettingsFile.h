#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace tessaril {

// The settings file holds the output path and nothing else: its characters,
// with no line end after them.
namespace SettingsFile {

// The output path until the settings file gives another.
inline constexpr std::string_view kStartOutputPath = "Briefs.htm";

// Thrown by readOutputPath when there is no settings file at all, as before
// the first File...: not even a link.
class SettingsFileMissing : public std::system_error {
public:
    explicit SettingsFileMissing(const std::system_error& error) : std::system_error(error) {}
};

// "Tessaril.ini" in the user's configuration folder ($XDG_CONFIG_HOME when it
// is an absolute path, else ~/.config): the one place that says where settings
// live on this platform. Its bytes are the environment's, whatever encoding.
[[nodiscard]] std::string path();

// The stored output path: the file's first line, which may be empty. Only a
// regular file is read, without waiting on it. Throws SettingsFileMissing when
// there is none, else std::system_error naming the file when it cannot be read
// or its first line is too long to be a path.
[[nodiscard]] std::string readOutputPath(const std::string& file);

// Makes `outputPath` the file's whole content, creating the file and its folder
// when they are missing. The new content goes to a temporary file that then
// replaces the old one, so the file holds either the old path or the new one,
// never a part; a symbolic link stays and its target is replaced, and only a
// regular file is replaced. Temporary files left by a save that was killed are
// removed. Throws
// std::system_error, whose text says why, when it cannot.
void writeOutputPath(const std::string& file, const std::string& outputPath);

}  // namespace SettingsFile
}  // namespace tessaril
