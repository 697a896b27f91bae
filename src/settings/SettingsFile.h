#pragma once

#include <optional>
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

// The stored output path: the file's first line, which may be empty. Nothing
// when the file cannot be opened or read, with the reason in `error`.
[[nodiscard]] std::optional<std::string> readOutputPath(const std::string& file,
                                                        std::error_code& error);

// Makes `outputPath` the file's whole content, creating the file and its folder
// when they are missing. The new content goes to a temporary file that then
// replaces the old one, so the file holds either the old path or the new one,
// never a part; a symbolic link stays and its target is replaced. False when it
// cannot, with the reason in `reason`.
[[nodiscard]] bool writeOutputPath(const std::string& file, const std::string& outputPath,
                                   std::string& reason);

}  // namespace SettingsFile
}  // namespace tessaril
