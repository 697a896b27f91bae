#include "core/feed/XmlText.h"

#include "core/Utf8.h"

namespace tessaril {
namespace {

constexpr std::string_view kReplacementCharacterUtf8 = "\xEF\xBF\xBD";

bool isXmlCharacter(char32_t c) {
    return c == 0x09 || c == 0x0A || c == 0x0D || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The reference for a character that must not be written as itself, or empty.
std::string_view referenceFor(char c, bool inAttribute) {
    switch (c) {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        case '\r':
            return "&#13;";
        case '"':
            return inAttribute ? "&quot;" : "";
        case '\t':
            return inAttribute ? "&#9;" : "";
        case '\n':
            return inAttribute ? "&#10;" : "";
        default:
            return "";
    }
}

void appendEscaped(XmlOutput& out, std::string_view text, bool inAttribute) {
    for (std::size_t index = 0; index < text.size();) {
        const DecodedCharacter character = decodeUtf8(text, index);
        // U+FFFD stands for bytes that are not UTF-8 as well as for itself.
        if (character.codePoint == kReplacementCharacter || !isXmlCharacter(character.codePoint)) {
            out.append(kReplacementCharacterUtf8);
        } else if (const std::string_view reference = referenceFor(text[index], inAttribute);
                   character.length == 1 && !reference.empty()) {
            out.append(reference);
        } else {
            out.append(text.substr(index, character.length));
        }
        index += character.length;
    }
}

}  // namespace

void appendXmlText(XmlOutput& out, std::string_view text) {
    appendEscaped(out, text, false);
}

void appendXmlAttributeValue(XmlOutput& out, std::string_view value) {
    appendEscaped(out, value, true);
}

}  // namespace tessaril
