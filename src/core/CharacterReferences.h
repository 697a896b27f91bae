#pragma once

#include <string>
#include <string_view>

#include "core/TextPieces.h"

namespace tessaril {

// `text` for a page that is not read as UTF-8: each character outside ASCII
// becomes a numeric character reference ("é" becomes "&#233;"), which reads
// the same in any encoding that keeps ASCII. Bytes that are no UTF-8
// character are left as they are: they may well be in the page's own
// encoding already, and there is no character to name.
[[nodiscard]] std::string withCharacterReferences(std::string_view text);
// The same text handed to `to` in pieces: runs of `text` as views, and each
// reference alone, so that a long text is not copied.
void withCharacterReferences(std::string_view text, const TextPieces& to);

// Whether withCharacterReferences() changes `text`: it holds a UTF-8
// character outside ASCII. Asked without making the copy.
[[nodiscard]] bool hasCharacterToReference(std::string_view text);

}  // namespace tessaril
