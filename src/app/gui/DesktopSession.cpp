/*
 * Judges from the environment and the arguments alone, without connecting to a display, whether a
 * screen can be expected; one sign is enough.
 */
#include "app/gui/DesktopSession.h"

#include <algorithm>

namespace tessaril::DesktopSession {
namespace {

bool isSet(const Environment& environment, const char* name) {
    const char* value = environment(name);
    // A variable set to an empty string counts as unset, so an empty DISPLAY alone is not enough.
    return value != nullptr && *value != '\0';
}

}  // namespace

bool available(const Environment& environment, std::span<const std::string_view> arguments) {
    const bool platformArgument =
        std::any_of(arguments.begin(), arguments.end(), [](std::string_view argument) {
            return argument == "-platform" || argument == "--platform";
        });
    return platformArgument || isSet(environment, "QT_QPA_PLATFORM") ||
           isSet(environment, "DISPLAY") || isSet(environment, "WAYLAND_DISPLAY");
}

}  // namespace tessaril::DesktopSession
