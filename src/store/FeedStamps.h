#pragma once

#include "core/FeedFile.h"

namespace tessaril {

// The time now, at the local offset that the TZ rules give, and a new random
// (version 4) UUID. Throws std::system_error when the clock cannot be read.
[[nodiscard]] FeedStamp stampNow();

}  // namespace tessaril
