#pragma once

#include <QIcon>

namespace tessaril {

// The program icon from the program's resources, in every size it is drawn in.
[[nodiscard]] QIcon programIcon();

}  // namespace tessaril
