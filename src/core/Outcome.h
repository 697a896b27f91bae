#pragma once

#include <string>
#include <system_error>

#include "core/Brief.h"

namespace tessaril {

// How one Add, Undo, Start Feed or New Page ended. Only Done changed anything.
struct Outcome {
    enum class Kind {
        Done,            // the brief added, the last Add undone, the feed or the page
                         // started
        NothingToUndo,   // no Add is kept to undo; `reason` says why
        AlreadyStarted,  // something is at the feed's name, `feedPath`
        Refused,         // the document is not one to add to, or not what the last
                         // Add left, or a new page's name is taken; `reason` says why
        Busy,            // another Add or Undo holds the document
        OpenFailed,      // the document could not be taken; `reason` is the system's
        WriteFailed,     // the change could not be made; `reason` names the file
                         // and says what failed and why
        HandOverFailed,  // the brief an Undo would take out could not be shown,
                         // so nothing was undone; `reason` says where it was to
                         // go and why it could not
    };

    Kind kind = Kind::Done;
    std::string reason;
    // After an Add or Undo, why the feed beside the document was not brought in
    // step with it; empty when it was, or when there is no feed.
    std::string feedProblem;
    // The brief that an Undo took out, from the undoLastAdd that keeps it.
    Brief undoneBrief;
    // The feed that Start Feed made, or found at its name.
    std::string feedPath;
};

// What the store threw, as the outcome that tells it: DocumentBusy,
// NothingToUndo and DocumentRefused say so themselves; any other system error
// is `otherwise`, which is what a failure means at the step that threw it.
[[nodiscard]] Outcome outcomeOf(const std::system_error& thrown, Outcome::Kind otherwise);

}  // namespace tessaril
