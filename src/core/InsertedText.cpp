#include "core/InsertedText.h"

#include "core/CharacterReferences.h"

namespace tessaril {

std::string InsertedText::forPage(std::string text, bool readsAsUtf8) {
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
