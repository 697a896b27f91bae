#pragma once

#include <QFont>
#include <QSize>

class QWidget;

namespace tessaril {

// The font that a dialog of `clientSize` dialog units is laid out in: the
// desktop's general font, family and size as the application font has them,
// so the dialog grows with the size the user chose. Where the dialog would
// then not fit into `room`, the font is made smaller until it does, but not
// below kSmallestDialogPointSize.
[[nodiscard]] QFont dialogFont(const QSize& clientSize, const QSize& room);

// The same for a given font.
[[nodiscard]] QFont fontThatFits(const QFont& font, const QSize& clientSize, const QSize& room);

// The room that a window's form has on its screen: the screen's free area,
// less the title bar and borders that the desktop draws around it.
[[nodiscard]] QSize roomOnScreen(const QWidget& window);

// Text any smaller is no longer worth reading.
inline constexpr double kSmallestDialogPointSize = 6;
// How much smaller the font is made at each try.
inline constexpr double kDialogPointSizeStep = 0.5;

}  // namespace tessaril
