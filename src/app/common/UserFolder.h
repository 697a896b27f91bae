#pragma once

#include <string>
#include <string_view>

namespace tessaril {

// A base folder of the XDG base-directory rules: the environment variable
// `variable` when it holds an absolute path, else `underHome` in the user's
// home folder ($HOME, else the password database's). A relative value is
// invalid by the rules and ignored. The bytes are the environment's, whatever
// encoding; trailing slashes are dropped, so that "/" and a name can follow.
[[nodiscard]] std::string userFolder(const char* variable, std::string_view underHome);

}  // namespace tessaril
