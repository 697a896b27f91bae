#pragma once

#include "core/Brief.h"

namespace tessaril {

// The brief in the form that a page takes it: as typed where the page reads
// as UTF-8, and with character references for everything outside ASCII where
// it does not (withCharacterReferences). A merge may have to choose before it
// has seen all of the page; the choices are noted, so that it can tell
// afterwards whether it chose as the whole page turned out.
class TypedBrief {
public:
    explicit TypedBrief(const Brief& typed);

    [[nodiscard]] const Brief& forPage(bool readsAsUtf8);

    // Whether a form was chosen that differs from the one for such a page.
    [[nodiscard]] bool choseOtherThanFor(bool readsAsUtf8) const {
        return readsAsUtf8 ? choseReferences_ : choseTyped_;
    }

private:
    const Brief& typed_;
    Brief withReferences_;
    bool formsDiffer_;
    bool choseTyped_ = false;
    bool choseReferences_ = false;
};

}  // namespace tessaril
