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

void withCharacterReferences(std::string_view text, const TextPieces& to) {
    // What stays as it is, ASCII and bytes that are no character, is handed
    // on in runs as long as they go.
    std::size_t runStart = 0;
    for (std::size_t index = 0; index < text.size();) {
        index += asciiRunLength(text, index);
        if (index == text.size()) {
            break;
        }
        const DecodedCharacter character = decodeUtf8(text, index);
        const std::string_view bytes = text.substr(index, character.length);
        if (staysAsItIs(character, bytes)) {
            index += character.length;
            continue;
        }
        if (index > runStart) {
            to(text.substr(runStart, index - runStart));
        }
        index += character.length;
        runStart = index;
        to(std::string("&#").append(std::to_string(character.codePoint)).append(";"));
    }
    if (text.size() > runStart) {
        to(text.substr(runStart));
    }
}

std::string withCharacterReferences(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    withCharacterReferences(text, [&result](std::string_view piece) { result.append(piece); });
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
