#pragma once

#include <string>

class QWidget;

// The main window's size and place between runs: Qt's saved geometry of it
// (which knows its screen and whether it was maximized), in the file
// "window" of the state folder (see UserFolders.h).
namespace tessaril::WindowPlace {

[[nodiscard]] std::string file();

// Puts `window` where it was when it was last kept. False, leaving it as it
// is, when nothing is kept, or what is kept cannot be read or is no saved
// geometry: the window then opens at its first size, in the middle of the
// screen.
bool restore(QWidget& window);

// Keeps the size and place of `window`. Throws std::system_error naming the
// file when it cannot.
void keep(const QWidget& window);

}  // namespace tessaril::WindowPlace
