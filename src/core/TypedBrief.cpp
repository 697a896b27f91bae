/*
 * Makes both forms of a brief at once and hands out the one a page needs; the typed brief is held
 * by reference and must outlive this object.
 */
#include "core/TypedBrief.h"

#include "core/CharacterReferences.h"

namespace tessaril {

TypedBrief::TypedBrief(const Brief& typed)
    : typed_(typed),
      withReferences_{withCharacterReferences(typed.headline),
                      withCharacterReferences(typed.byline), withCharacterReferences(typed.story)},
      formsDiffer_(withReferences_.headline != typed.headline ||
                   withReferences_.byline != typed.byline || withReferences_.story != typed.story) {
}

const Brief& TypedBrief::forPage(bool readsAsUtf8) {
    // Equal forms leave no choice to note, so choseOtherThanFor() stays false.
    if (!formsDiffer_) {
        return typed_;
    }
    (readsAsUtf8 ? choseTyped_ : choseReferences_) = true;
    return readsAsUtf8 ? typed_ : withReferences_;
}

}  // namespace tessaril
