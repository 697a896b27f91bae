/*
 * Answers the options that need no window by returning the text to print, and returns nothing when
 * the window should open. It prints nothing itself and ignores arguments it does not know, so an
 * unknown option gives no error here.
 */
#include "app/gui/WindowCommandLine.h"

#include <algorithm>

namespace tessaril::WindowCommandLine {
namespace {

constexpr std::string_view kUsage =
    "Usage: tessaril [Qt options]\n"
    "       tessaril --help | --version\n"
    "\n"
    "Shows the Tessaril window: a form for a news brief's headline, byline and\n"
    "story, which Add merges into a briefs document (Briefs.htm in the working\n"
    "directory until File... chooses another). tessaril-add does the same from\n"
    "scripts.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Any other argument is Qt's, such as -platform offscreen or -style Fusion.\n"
    "Text typed into the form is kept as a draft in $XDG_STATE_HOME/tessaril/draft\n"
    "(~/.local/state/tessaril/draft) and comes back at the next start.\n";

// Arguments must match whole: "--help=x" or "--vers" does not count. An empty short option means
// there is none, so that an empty argument is not taken for it.
bool given(std::span<const std::string_view> arguments, std::string_view option,
           std::string_view shortOption = {}) {
    return std::any_of(arguments.begin(), arguments.end(), [&](std::string_view argument) {
        return argument == option || (!shortOption.empty() && argument == shortOption);
    });
}

}  // namespace

std::optional<std::string> answer(std::span<const std::string_view> arguments) {
    // Skips the program's name; subspan(1) needs at least one element, hence the test for an empty
    // list.
    const auto options = arguments.empty() ? arguments : arguments.subspan(1);
    // Help is looked for first and wins when both options are given, in whatever order.
    if (given(options, "--help", "-h")) {
        return std::string(kUsage);
    }
    if (given(options, "--version")) {
        return "tessaril " TESSARIL_VERSION "\n";
    }
    return std::nullopt;
}

}  // namespace tessaril::WindowCommandLine
