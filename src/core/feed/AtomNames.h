#pragma once

#include <string_view>

namespace tessaril {

// Names in the feed file that writeFeed writes and readFeed requires.
inline constexpr std::string_view kAtomNamespace = "http://www.w3.org/2005/Atom";
inline constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
inline constexpr std::string_view kGeneratorName = "Tessaril";

}  // namespace tessaril
