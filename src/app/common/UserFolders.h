#pragma once

#include <string>
#include <string_view>

// The user's own folders, by the XDG base-directory rules. Their bytes are the
// environment's, whatever encoding: a path need not be UTF-8.
namespace tessaril {

// The folder that `variable` names when it is an absolute path, else
// `underHome` in the home folder ($HOME, else the user's entry in the password
// database): a relative value is invalid and ignored. Without trailing
// slashes, ready for "/" and a name after it (so "" for the root).
[[nodiscard]] std::string userFolder(const char* variable, std::string_view underHome);

// "tessaril" in $XDG_STATE_HOME, else in ~/.local/state: what the program
// keeps for the user from one run to the next, such as the typed draft.
[[nodiscard]] std::string stateFolder();

// "tessaril" in $XDG_DATA_HOME, else in ~/.local/share: the user's own data,
// such as the personal word list of the spell checking.
[[nodiscard]] std::string dataFolder();

}  // namespace tessaril
