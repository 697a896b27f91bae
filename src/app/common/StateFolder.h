#pragma once

#include <string>

namespace tessaril::StateFolder {

// Where the window keeps what it remembers of its own use between runs, such
// as its size and place: "tessaril" in the user's state folder
// ($XDG_STATE_HOME when it is an absolute path, else ~/.local/state). Nothing
// in it is a setting; deleting it loses nothing but that memory. Whoever
// writes there makes it, for its owner only (see StateFile).
[[nodiscard]] std::string path();

}  // namespace tessaril::StateFolder
