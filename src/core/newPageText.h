#pragma once

#include <string>
#include <string_view>

namespace tessaril {

// The page that New Page starts: an HTML5 page in UTF-8 titled `title`, in
// the language `languageTag` ("de-DE"), with a small stylesheet of its own
// for a phone, a wide screen, dark mode and paper. Its header shows the
// title; the contents marker line stands in a list in its <nav>, the bodies'
// marker line in its <main>, so that each Add puts its brief there. The title
// is plain text: it goes in escaped, a character that no page may hold (a
// control character, a noncharacter or a byte that is not UTF-8) as U+FFFD,
// and a line end as a space. Line ends are "\n".
[[nodiscard]] std::string newPageText(std::string_view title, std::string_view languageTag);

}  // namespace tessaril
