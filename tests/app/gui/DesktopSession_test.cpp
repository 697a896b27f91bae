/*
 * Checks how the program decides from its environment and its arguments whether a graphical
 * session can be used. Each row holds a made-up environment and command line, and the test hands
 * both to DesktopSession::available(), the environment through a lookup function. The process's
 * real variables are therefore neither read nor changed by the test's lookup.
 */
#include "app/gui/DesktopSession.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/CaseName.h"

namespace tessaril {
namespace {

struct Session {
    const char* name;
    std::map<std::string, std::string> environment;
    // Views of string literals, which last as long as the program, so the row can keep them
    // without owning the text.
    std::vector<std::string_view> arguments;
    bool available;
};

void PrintTo(const Session& row, std::ostream* out) {
    *out << row.name;
}

class DesktopSessionFound : public testing::TestWithParam<Session> {};

TEST_P(DesktopSessionFound, whenADisplayOrAPlatformIsNamed) {
    const auto& environment = GetParam().environment;
    // Shaped like getenv(): null for a name that is not set, otherwise a pointer to the value. The
    // pointer stays valid during the call because the map is held by reference and not copied.
    const auto lookup = [&environment](const char* name) -> const char* {
        const auto found = environment.find(name);
        return found == environment.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(DesktopSession::available(lookup, GetParam().arguments), GetParam().available);
}

// One display variable or a named platform is enough. The option counts with one dash or two, but
// the bare word "platform" in the last row is an ordinary argument.
INSTANTIATE_TEST_SUITE_P(
    DesktopSession, DesktopSessionFound,
    testing::Values(
        Session{"Nothing", {}, {"tessaril"}, false},
        Session{"EmptyDisplay", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, {"tessaril"}, false},
        Session{"OtherVariables", {{"HOME", "/root"}, {"TERM", "xterm"}}, {"tessaril"}, false},
        Session{"X11", {{"DISPLAY", ":0"}}, {"tessaril"}, true},
        Session{"Wayland", {{"WAYLAND_DISPLAY", "wayland-0"}}, {"tessaril"}, true},
        Session{"PlatformVariable", {{"QT_QPA_PLATFORM", "offscreen"}}, {"tessaril"}, true},
        Session{"PlatformArgument", {}, {"tessaril", "-platform", "offscreen"}, true},
        Session{"DoubleDashPlatformArgument", {}, {"tessaril", "--platform", "vnc"}, true},
        Session{"OtherArguments", {}, {"tessaril", "Briefs.htm", "platform"}, false}),
    test::caseName);

}  // namespace
}  // namespace tessaril
