#include "core/InsertedText.h"

#include "core/CharacterReferences.h"
#include "core/Utf8.h"

namespace tessaril {

std::string InsertedText::forPage(std::string text, bool readsAsUtf8) {
    // ASCII is the same in either form: a long story is not copied to see so.
    if (asciiRunLength(text, 0) == text.size()) {
        return text;
    }
    std::string withReferences = withCharacterReferences(text);
    if (withReferences == text) {
        return text;  // the same in either form: no choice made
    }
    if (readsAsUtf8) {
        choseAsItIs_ = true;
        return text;
    }
    choseReferences_ = true;
    return withReferences;
}

}  // namespace tessaril
