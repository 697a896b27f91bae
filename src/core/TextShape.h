#pragma once

#include <string_view>

namespace tessaril {

// What the scans of a new document need to know of a piece of it before they
// look closer, found in one pass over its bytes: nearly every piece is ASCII
// and starts no meta tag, and then neither the UTF-8 check nor the charset
// scan has more to read in it.
struct TextShape {
    bool ascii = true;
    // A "<" followed by an "m" or "M", or a "<" as its last byte.
    bool mayHoldAMetaTag = false;
};

[[nodiscard]] TextShape shapeOf(std::string_view text);

// The second half of shapeOf() alone, stopping at the first.
[[nodiscard]] bool mayHoldAMetaTag(std::string_view text);

}  // namespace tessaril
