/*
 * Compares feed entries by their full content and keeps a feed's list with the last one added in
 * front.
 */
#include "core/feed/Feed.h"

#include <algorithm>
#include <utility>

namespace tessaril {

std::string FeedEntry::wholeContent() const {
    if (!contentInPieces) {
        return content;
    }
    std::string whole;
    contentInPieces([&whole](std::string_view piece) { whole.append(piece); });
    return whole;
}

bool FeedEntry::operator==(const FeedEntry& other) const {
    // An entry that gives its content in pieces equals one that holds the same text.
    return id == other.id && title == other.title && updated == other.updated &&
           link == other.link && wholeContent() == other.wholeContent() && written == other.written;
}

void addEntry(Feed& feed, FeedEntry entry) {
    // Must come before the insert, or the new entry would go too.
    std::erase_if(feed.entries, [&](const FeedEntry& old) { return old.link == entry.link; });
    // Read before the move below empties `entry`.
    feed.updated = entry.updated;
    feed.entries.insert(feed.entries.begin(), std::move(entry));
    if (feed.entries.size() > kFeedEntryLimit) {
        feed.entries.resize(kFeedEntryLimit);
    }
}

bool removeEntry(Feed& feed, const std::string& link, const std::string& updated) {
    const std::size_t dropped =
        std::erase_if(feed.entries, [&](const FeedEntry& entry) { return entry.link == link; });
    // Without a match the feed keeps its old `updated`.
    if (dropped == 0) {
        return false;
    }
    feed.updated = updated;
    return true;
}

}  // namespace tessaril
