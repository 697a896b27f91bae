#include "core/feed/XmlText.h"

#include <array>
#include <cstddef>

#include "core/Utf8.h"

namespace tessaril {
namespace {

constexpr std::string_view kReplacementCharacterUtf8 = "\xEF\xBF\xBD";

bool isXmlCharacter(char32_t c) {
    return c == 0x09 || c == 0x0A || c == 0x0D || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The reference for an ASCII character that must not be written as itself,
// or empty for one that XML cannot carry at all.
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

// The ASCII bytes that go as they are: all but markup, carriage returns and
// the C0 controls, with tab and line feed kept in character data.
constexpr std::array<bool, 128> asciiWrittenAsItself(bool inAttribute) {
    std::array<bool, 128> plain{};
    for (std::size_t byte = 0x20; byte < plain.size(); ++byte) {
        plain[byte] = true;
    }
    plain['&'] = plain['<'] = plain['>'] = false;
    plain['"'] = !inAttribute;
    plain['\t'] = plain['\n'] = !inAttribute;
    return plain;
}

constexpr std::array<bool, 128> kPlainInText = asciiWrittenAsItself(false);
constexpr std::array<bool, 128> kPlainInAttribute = asciiWrittenAsItself(true);

// What stands for the character of `length` bytes at `index` where it cannot
// go as itself; empty where it can.
std::string_view writtenFor(std::string_view text, std::size_t index, bool inAttribute,
                            std::size_t& length) {
    const auto byte = static_cast<unsigned char>(text[index]);
    if (byte < 0x80) {
        length = 1;
        const std::string_view reference = referenceFor(text[index], inAttribute);
        return reference.empty() ? kReplacementCharacterUtf8 : reference;
    }
    const DecodedCharacter character = decodeUtf8(text, index);
    length = character.length;
    // U+FFFD stands for bytes that are not UTF-8 as well as for itself.
    if (character.codePoint == kReplacementCharacter || !isXmlCharacter(character.codePoint)) {
        return kReplacementCharacterUtf8;
    }
    return {};
}

// Runs of what goes as it is are appended whole: a feed is mostly plain text.
void appendEscaped(XmlOutput& out, std::string_view text, bool inAttribute) {
    const std::array<bool, 128>& plain = inAttribute ? kPlainInAttribute : kPlainInText;
    std::size_t runStart = 0;
    std::size_t index = 0;
    while (index < text.size()) {
        const auto byte = static_cast<unsigned char>(text[index]);
        if (byte < 0x80 && plain[byte]) {
            ++index;
            continue;
        }
        std::size_t length = 0;
        const std::string_view written = writtenFor(text, index, inAttribute, length);
        if (!written.empty()) {
            out.append(text.substr(runStart, index - runStart));
            out.append(written);
            runStart = index + length;
        }
        index += length;
    }
    out.append(text.substr(runStart));
}

}  // namespace

void appendXmlText(XmlOutput& out, std::string_view text) {
    appendEscaped(out, text, false);
}

void appendXmlAttributeValue(XmlOutput& out, std::string_view value) {
    appendEscaped(out, value, true);
}

}  // namespace tessaril
