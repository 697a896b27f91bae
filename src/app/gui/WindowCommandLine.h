#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tessaril::WindowCommandLine {

// What the window program answers on standard output, before it looks for a
// display, when --help (-h) or --version is among its arguments (the program's
// name first); nothing when it is to show its window. Every other argument is
// Qt's.
[[nodiscard]] std::optional<std::string> answer(std::span<const std::string_view> arguments);

}  // namespace tessaril::WindowCommandLine
