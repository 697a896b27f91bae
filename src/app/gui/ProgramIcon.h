#pragma once

#include <QIcon>

namespace tessaril {

// The program icon, in every size it is drawn in.
[[nodiscard]] QIcon programIcon();

}  // namespace tessaril
