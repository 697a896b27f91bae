#pragma once

#include <string_view>

#include "core/CharsetLineDecision.h"
#include "core/DocumentSink.h"

namespace tessaril {

// Puts the new document into a sink and shows the same to the charset
// decision, which watches it go by. The merge writes through it by its own
// type, so that each line's calls to the decision are made in place.
class WatchedSink {
public:
    WatchedSink(DocumentSink& target, CharsetLineDecision& watcher)
        : target_(target), watcher_(watcher) {}

    void insert(std::string_view text) {
        target_.insert(text);
        watcher_.watch(text);
    }
    void carryOver(std::string_view bytes) {
        target_.carryOver(bytes);
        watcher_.watch(bytes);
    }

private:
    DocumentSink& target_;
    CharsetLineDecision& watcher_;
};

}  // namespace tessaril
