#pragma once

#include <string>
#include <string_view>

#include "core/TextPieces.h"

namespace tessaril {

// Text that the merge puts into a page, the typed brief in its markup, in the
// form the page takes it: as it is where the page reads as UTF-8, and with
// every character outside ASCII as a character reference
// (withCharacterReferences) where it does not. The markup is made first, so
// that the form changes nothing but those characters. A merge may have to
// choose before it has seen all of the page; the choices are noted, so that it
// can tell afterwards whether it chose as the whole page turned out.
class InsertedText {
public:
    [[nodiscard]] std::string forPage(std::string text, bool readsAsUtf8);
    // The same for one piece of a text made in pieces, handed to `to` as
    // it is or in pieces of its own: a long story is then never copied. The
    // pieces must not cut a character in two (see markUpStory).
    void forPage(std::string_view piece, bool readsAsUtf8, const TextPieces& to);

    // Whether a form was chosen that differs from the one for such a page.
    [[nodiscard]] bool choseOtherThanFor(bool readsAsUtf8) const {
        return readsAsUtf8 ? choseReferences_ : choseAsItIs_;
    }

private:
    bool choseAsItIs_ = false;
    bool choseReferences_ = false;
};

}  // namespace tessaril
