#include "core/InsertedText.h"

#include "core/CharacterReferences.h"

namespace tessaril {

std::string InsertedText::forPage(std::string text, bool readsAsUtf8) {
    // Asked before any copy is made: a long story is held once more only
    // where the page needs the references.
    if (!hasCharacterToReference(text)) {
        return text;  // the same in either form: no choice made
    }
    if (readsAsUtf8) {
        choseAsItIs_ = true;
        return text;
    }
    choseReferences_ = true;
    return withCharacterReferences(text);
}

void InsertedText::forPage(std::string_view piece, bool readsAsUtf8, const TextPieces& to) {
    if (!hasCharacterToReference(piece)) {
        to(piece);
        return;
    }
    if (readsAsUtf8) {
        choseAsItIs_ = true;
        to(piece);
        return;
    }
    choseReferences_ = true;
    withCharacterReferences(piece, to);
}

}  // namespace tessaril
