#pragma once

#include <cstddef>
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

// Where the first "<" with `letter` after it (in lower case; either case
// counts) is in `text`, or its last byte where that is a "<" and the letter
// may come next; npos where neither is. A vectorised first look for a tag's
// start in a long text: a "<" found still needs a closer look.
[[nodiscard]] std::size_t findTagStart(std::string_view text, char letter);

}  // namespace tessaril
