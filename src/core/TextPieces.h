#pragma once

#include <functional>
#include <string_view>

namespace tessaril {

// Where a text that may be long is handed on a piece at a time, so that it is
// never held whole beside what it is made from. Each piece is valid only for
// the call.
using TextPieces = std::function<void(std::string_view)>;

}  // namespace tessaril
