#include "core/CharacterReferences.h"

#include "core/Utf8.h"

namespace tessaril {
namespace {

constexpr std::string_view kEncodedReplacementCharacter = "\xEF\xBF\xBD";

// Whether a character outside ASCII, read from `bytes`, stays as those bytes:
// U+FFFD stands for bytes that are not UTF-8, unless it was written.
bool staysAsItIs(DecodedCharacter character, std::string_view bytes) {
    return character.codePoint == kReplacementCharacter && bytes != kEncodedReplacementCharacter;
}

}  // namespace

std::string withCharacterReferences(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    // Runs of ASCII are copied whole.
    for (std::size_t index = 0; index < text.size();) {
        const std::size_t run = asciiRunLength(text, index);
        result.append(text.substr(index, run));
        index += run;
        if (index == text.size()) {
            break;
        }
        const DecodedCharacter character = decodeUtf8(text, index);
        const std::string_view bytes = text.substr(index, character.length);
        index += character.length;
        if (staysAsItIs(character, bytes)) {
            result.append(bytes);
            continue;
        }
        result.append("&#").append(std::to_string(character.codePoint)).push_back(';');
    }
    return result;
}

bool hasCharacterToReference(std::string_view text) {
    for (std::size_t index = asciiRunLength(text, 0); index < text.size();
         index += asciiRunLength(text, index)) {
        const DecodedCharacter character = decodeUtf8(text, index);
        if (!staysAsItIs(character, text.substr(index, character.length))) {
            return true;
        }
        index += character.length;
    }
    return false;
}

}  // namespace tessaril
