#pragma once

#include <string>

#include "core/Brief.h"
#include "core/DocumentStore.h"

namespace tessaril {

// How one Add ended. Only Added changed the document.
struct AddOutcome {
    enum class Kind {
        Added,
        Refused,      // the document is not one to add to; `reason` says why
        Busy,         // another Add holds the document
        OpenFailed,   // the document could not be taken; `reason` is the system's
        WriteFailed,  // the new document could not be made the document; `reason`
                      // names the file and says what failed and why
    };

    Kind kind = Kind::Added;
    std::string reason;
    // After an Add, why the feed beside the document was not brought in step
    // with it; empty when it was, or when there is no feed.
    std::string feedProblem;
};

// Merges `brief` into the document at `path`, and adds it to the feed beside
// the document if there is one. Whatever fails, the document keeps its old
// bytes unless `reason` says otherwise.
[[nodiscard]] AddOutcome addBrief(const Brief& brief, const std::string& path,
                                  DocumentStore& store);

}  // namespace tessaril
