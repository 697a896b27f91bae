#pragma once

#include <optional>
#include <string>
#include <system_error>

namespace tessaril {

// The settings file holds the output path and nothing else: its characters,
// with no line end after them.
namespace SettingsFile {

// "Tessaril.ini" in the user's configuration folder ($XDG_CONFIG_HOME, or
// ~/.config): the one place that says where settings live on this platform.
[[nodiscard]] std::string path();

// The stored output path: the file's first line, which may be empty. Nothing
// when the file cannot be opened, with the reason in `error`.
[[nodiscard]] std::optional<std::string> readOutputPath(const std::string& file,
                                                        std::error_code& error);

}  // namespace SettingsFile
}  // namespace tessaril
