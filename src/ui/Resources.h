#pragma once

namespace tessaril {

// Identifiers of the program's own resources and window commands, numbered as
// on Windows so that a native build can hand them to the platform unchanged.
inline constexpr int IDS_ABOUT_ENTRY = 101;
inline constexpr unsigned ID_SYS_ABOUT = 16;

// The standard window command that closes a window (SC_CLOSE).
inline constexpr unsigned kCloseCommand = 0xF060;

}  // namespace tessaril
