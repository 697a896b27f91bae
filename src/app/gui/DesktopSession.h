#pragma once

#include <functional>
#include <span>
#include <string_view>

namespace tessaril::DesktopSession {

// Looks up an environment variable; null when it is not set.
using Environment = std::function<const char*(const char* name)>;

inline constexpr std::string_view kMissingMessage =
    "Tessaril needs a desktop session to show its window, and none was found:\n"
    "neither DISPLAY (X11) nor WAYLAND_DISPLAY (Wayland) is set.\n"
    "Start Tessaril from a desktop, or under xvfb-run.\n";

// Whether Qt can be expected to find a screen: a display server is named, or
// a platform plugin is chosen explicitly (QT_QPA_PLATFORM or -platform).
[[nodiscard]] bool available(const Environment& environment,
                             std::span<const std::string_view> arguments);

}  // namespace tessaril::DesktopSession
