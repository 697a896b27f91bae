#pragma once

#include <cstdint>
#include <string_view>

#include "core/CharsetLineDecision.h"
#include "core/DocumentSink.h"

namespace tessaril {

// Puts the new document into one sink and shows the same to the charset
// decision, which watches it go by. The decision's own type lets each line's
// call to it be made in place.
class WatchedSink final : public DocumentSink {
public:
    WatchedSink(DocumentSink& target, CharsetLineDecision& watcher)
        : target_(target), watcher_(watcher) {}

    void insert(std::string_view text) override {
        target_.insert(text);
        watcher_.insert(text);
    }
    void carryOver(std::string_view bytes, std::uint64_t offset) override {
        target_.carryOver(bytes, offset);
        watcher_.carryOver(bytes, offset);
    }

private:
    DocumentSink& target_;
    CharsetLineDecision& watcher_;
};

}  // namespace tessaril
