/*
 * Sorts a caught system error into an Outcome by its dynamic type. Busy carries no reason; the
 * other kinds take the text of what() as theirs, and the last three fields stay empty.
 */
#include "core/Outcome.h"

#include "core/DocumentStore.h"

namespace tessaril {

Outcome outcomeOf(const std::system_error& thrown, Outcome::Kind otherwise) {
    // NothingToUndo is a DocumentRefused: it is asked first.
    if (dynamic_cast<const DocumentBusy*>(&thrown) != nullptr) {
        return {Outcome::Kind::Busy, {}, {}, {}, {}};
    }
    if (dynamic_cast<const NothingToUndo*>(&thrown) != nullptr) {
        return {Outcome::Kind::NothingToUndo, thrown.what(), {}, {}, {}};
    }
    if (dynamic_cast<const DocumentRefused*>(&thrown) != nullptr) {
        return {Outcome::Kind::Refused, thrown.what(), {}, {}, {}};
    }
    return {otherwise, thrown.what(), {}, {}, {}};
}

}  // namespace tessaril
