#include "core/CharacterReferences.h"

#include "core/Utf8.h"

namespace tessaril {
namespace {

constexpr std::string_view kEncodedReplacementCharacter = "\xEF\xBF\xBD";

}  // namespace

std::string withCharacterReferences(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t index = 0; index < text.size();) {
        const auto byte = static_cast<unsigned char>(text[index]);
        if (byte < 0x80) {
            result.push_back(text[index++]);
            continue;
        }
        const DecodedCharacter character = decodeUtf8(text, index);
        const std::string_view bytes = text.substr(index, character.length);
        index += character.length;
        // U+FFFD stands for bytes that are not UTF-8, unless it was written.
        if (character.codePoint == kReplacementCharacter && bytes != kEncodedReplacementCharacter) {
            result.append(bytes);
            continue;
        }
        result.append("&#").append(std::to_string(character.codePoint)).push_back(';');
    }
    return result;
}

}  // namespace tessaril
