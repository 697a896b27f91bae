#pragma once

#include <string_view>

namespace tessaril {

// Lines as writeFeed writes them, which readWrittenFeed finds again in a feed
// proven to be its bytes: every text between them is escaped, so none of
// them can stand inside a text.
inline constexpr std::string_view kEntryStart = "  <entry>\n";
inline constexpr std::string_view kEntryEnd = "  </entry>\n";
inline constexpr std::string_view kEntryLinkStart =
    "    <link rel=\"alternate\" type=\"text/html\" href=\"";
inline constexpr std::string_view kFeedEnd = "</feed>\n";

}  // namespace tessaril
