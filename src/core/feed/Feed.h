#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/TextPieces.h"

namespace tessaril {

// One brief as a feed reader sees it. Texts are kept as a reader decodes them,
// not as they are written in the feed file.
struct FeedEntry {
    std::string id;       // "urn:uuid:...", fixed when the brief was added
    std::string title;    // plain text: the headline as a reader sees it
    std::string updated;  // RFC 3339, with the offset it was written with
    std::string link;     // the brief on the page, such as "Briefs.htm#B003"
    std::string content;  // HTML: the byline and story as they went into the page
    // Where set, makes the content in pieces as the feed is written, in place
    // of `content`: a new entry's markup of a long story is then never held
    // beside the story. Whatever it reads must outlive the write.
    std::function<void(const TextPieces&)> contentInPieces = {};
    // Where set, the entry's element as this program wrote it, from its
    // indentation to its line end, read from a feed proven to be the very
    // bytes it wrote (readWrittenFeed) and written again as it is; of the
    // fields above only `link` is then set.
    std::string written = {};

    // The content as one text, however it is kept.
    [[nodiscard]] std::string wholeContent() const;

    bool operator==(const FeedEntry& other) const;
};

// The Atom feed kept beside a page, newest entry first.
struct Feed {
    std::string id;        // "urn:uuid:...", fixed when the feed was started
    std::string title;     // plain text
    std::string author;    // plain text
    std::string base;      // the feed's xml:base, empty for none
    std::string language;  // the feed's xml:lang, empty for none
    std::string selfLink;  // the feed's own file, such as "Briefs.atom"
    std::string pageLink;  // the page, such as "Briefs.htm"
    std::string updated;   // RFC 3339
    std::vector<FeedEntry> entries;

    bool operator==(const Feed&) const = default;
};

// A feed keeps the newest briefs only: readers have seen the older ones.
inline constexpr std::size_t kFeedEntryLimit = 50;

// Puts `entry` first, drops any older entry with the same link (a brief
// number that an Undo gave back and an Add gave again), keeps the newest
// kFeedEntryLimit, and dates the feed `entry.updated`.
void addEntry(Feed& feed, FeedEntry entry);

// Drops the entry with `link` and dates the feed `updated`, if there is one:
// a feed that did not change keeps its date. Says whether one was dropped.
bool removeEntry(Feed& feed, const std::string& link, const std::string& updated);

}  // namespace tessaril
