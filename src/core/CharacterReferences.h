#pragma once

#include <string>
#include <string_view>

namespace tessaril {

// `text` for a page that is not read as UTF-8: each character outside ASCII
// becomes a numeric character reference ("é" becomes "&#233;"), which reads
// the same in any encoding that keeps ASCII. Bytes that are no UTF-8
// character are left as they are: they may well be in the page's own
// encoding already, and there is no character to name.
[[nodiscard]] std::string withCharacterReferences(std::string_view text);

// Whether withCharacterReferences() changes `text`: it holds a UTF-8
// character outside ASCII. Asked without making the copy.
[[nodiscard]] bool hasCharacterToReference(std::string_view text);

}  // namespace tessaril
