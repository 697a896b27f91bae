#pragma once

#include <string>

#include "core/DocumentStore.h"

namespace tessaril {

// How one Start Feed ended. Only Started made a feed.
struct StartFeedOutcome {
    enum class Kind {
        Started,         // `reason` names the new feed file
        AlreadyStarted,  // something is at the feed's name; `reason` names it
        Refused,         // the document is not one an Add can keep whole
        Busy,            // an Add or Undo holds the document
        OpenFailed,      // the document could not be taken
        WriteFailed,     // the feed could not be made; `reason` says why
    };

    Kind kind = Kind::Started;
    std::string reason;
};

// Makes an empty feed beside the document at `path`, which every later Add
// and Undo keeps in step with the page. The briefs already on the page are
// not in it: their dates are not known.
[[nodiscard]] StartFeedOutcome startFeed(const std::string& path, DocumentStore& store);

}  // namespace tessaril
