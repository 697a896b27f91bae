#pragma once

#include <string>
#include <string_view>

namespace tessaril {

// What a reader sees of HTML, as a real HTML parser (gumbo, Debian's
// libgumbo) reads it: tags dropped, character references decoded, white space
// collapsed to single spaces and trimmed, as a browser shows a title. A
// character that stands for no text (a control other than white space, or
// U+FFFE or U+FFFF) reads as U+FFFD, as the parser reads such a byte typed as
// itself; bytes that are not UTF-8 read as U+FFFD too.

// The text of `fragment` as it shows in a page's body, such as a headline:
// what scripts, styles and templates hold shows nowhere, and a line break
// shows as a space.
[[nodiscard]] std::string textOfHtml(std::string_view fragment);

// The text of the first <title> in the head of the page that `html` begins,
// or empty where its head has none or an empty one.
[[nodiscard]] std::string titleOfPage(std::string_view html);

}  // namespace tessaril
