#pragma once

#include <cstddef>
#include <string_view>

namespace tessaril {

// A page of the user's own: a document whose first line that is not blank
// begins with "<!DOCTYPE" (in any case, after a UTF-8 byte-order mark and white
// space). An Add keeps every byte of it and only puts the brief in at the
// marker lines; what it needs to know of the page's head is read off single
// lines, in full up to kLongestLookedAt bytes.
namespace UsersPage {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
inline constexpr std::size_t kLongestLookedAt = 64 << 10;

// Whether `line`, the first that is not blank (and without the byte-order
// mark), begins with the doctype.
[[nodiscard]] bool beginsWithDoctype(std::string_view line);

// The line that opens the head: a "<head>" start tag, with attributes or
// not, and nothing but white space after it, so that a line after it is in
// the head.
[[nodiscard]] bool opensTheHead(std::string_view line);

// Where the "</head>" end tag starts in `line`; npos where it holds none.
[[nodiscard]] std::size_t headEnd(std::string_view line);

// Whether `text` points feed readers to an Atom feed already.
[[nodiscard]] bool pointsToAFeed(std::string_view text);

}  // namespace UsersPage
}  // namespace tessaril
