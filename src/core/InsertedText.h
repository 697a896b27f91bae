#pragma once

#include <string>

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

    // Whether a form was chosen that differs from the one for such a page.
    [[nodiscard]] bool choseOtherThanFor(bool readsAsUtf8) const {
        return readsAsUtf8 ? choseReferences_ : choseAsItIs_;
    }

private:
    bool choseAsItIs_ = false;
    bool choseReferences_ = false;
};

}  // namespace tessaril
