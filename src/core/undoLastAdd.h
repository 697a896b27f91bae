#pragma once

#include <string>

#include "core/Brief.h"
#include "core/DocumentStore.h"

namespace tessaril {

// How one Undo ended. Only Undone changed the document.
struct UndoOutcome {
    enum class Kind {
        Undone,         // `brief` is the brief that was taken out
        NothingToUndo,  // `reason` says why
        Refused,        // the document is not what the last Add left; `reason` says why
        Busy,           // another Add or Undo holds the document
        OpenFailed,     // the document could not be taken; `reason` is the system's
        WriteFailed,    // the old document could not be put back; `reason` names
                        // the file and says what failed and why
    };

    Kind kind = Kind::Undone;
    std::string reason;
    Brief brief;
    // After an Undo, why the feed beside the document still has the undone
    // brief; empty when it has not, or when there is no feed.
    std::string feedProblem;
};

// Puts back the document at `path` as it was before its last Add. Whatever
// fails, the document keeps its bytes unless `reason` says otherwise.
[[nodiscard]] UndoOutcome undoLastAdd(const std::string& path, DocumentStore& store);

}  // namespace tessaril
