#pragma once

#include <string_view>

#include "core/feed/XmlOutput.h"

namespace tessaril {

// Appends `text` as XML character data that a parser reads back as `text`:
// markup characters and carriage returns (which a parser would turn into line
// feeds) as references, and U+FFFD in place of whatever XML 1.0 cannot carry:
// bytes that are not UTF-8, C0 controls other than tab, line feed and carriage
// return, U+FFFE and U+FFFF.
void appendXmlText(XmlOutput& out, std::string_view text);

// The same for the value of an attribute in double quotes, which also writes
// the quote, tab and line feed as references, since a parser reads white space
// in an attribute as spaces.
void appendXmlAttributeValue(XmlOutput& out, std::string_view value);

}  // namespace tessaril
