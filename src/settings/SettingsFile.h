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

// "Tessaril.ini" in the user's configuration folder ($XDG_CONFIG_HOME, or
// ~/.config): the one place that says where settings live on this platform.
[[nodiscard]] std::string path();

// The stored output path: the file's first line, which may be empty. Throws
// std::system_error when the file cannot be opened or read.
[[nodiscard]] std::string readOutputPath(const std::string& file);

// Makes `outputPath` the file's whole content, creating the file and its folder
// when they are missing. The new content goes to a temporary file that then
// replaces the old one, so the file holds either the old path or the new one,
// never a part; a symbolic link stays and its target is replaced. Throws
// std::system_error, whose text says why, when it cannot.
void writeOutputPath(const std::string& file, const std::string& outputPath);

}  // namespace SettingsFile
}  // namespace tessaril
