#pragma once

#include <cstdint>
#include <string_view>

#include "briefs/DocumentSink.h"

namespace tessaril {

// Puts the new document into one sink and shows the same to another, which
// watches it go by (to decide something about all of it).
class WatchedSink : public DocumentSink {
public:
    WatchedSink(DocumentSink& target, DocumentSink& watcher) : target_(target), watcher_(watcher) {}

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
    DocumentSink& watcher_;
};

}  // namespace tessaril
