#pragma once

#include <optional>
#include <string>

#include "core/Brief.h"
#include "core/FeedFile.h"
#include "core/feed/Feed.h"

namespace tessaril {

// The feed beside a page, kept in step with it by each Add and Undo. The
// page's change stands whatever happens to the feed, so these do not throw:
// each says what went wrong for the feed, or nothing when all went well.

struct OwnFeed {
    std::optional<Feed> feed;  // none without a feed, or with one not to touch
    std::string problem;       // why the feed that is there is not touched
};

// The feed at `file`, if there is one and this program wrote it: a file it
// cannot read as its own is left alone.
[[nodiscard]] OwnFeed readOwnFeed(FeedFile& file);

// Makes `feed`, with an entry for `brief` numbered `briefNumber` first, the
// feed at `file`, in two steps around the page's commit (see
// FeedFile::prepareReplacement): the second only where the first went well.
// The entry's title is the headline as a reader sees it. A page that has a
// title names the feed and its author: `pageTitle`, as plain text, where not
// empty.
[[nodiscard]] std::string prepareToAddToFeed(FeedFile& file, Feed feed, const Brief& brief,
                                             const std::string& briefNumber,
                                             const std::string& pageTitle);
[[nodiscard]] std::string putPreparedFeedInPlace(FeedFile& file);

// Takes the entry of the brief numbered `briefNumber` out of the feed at
// `file`, if there is one that this program wrote.
[[nodiscard]] std::string removeFromFeed(FeedFile& file, const std::string& briefNumber);

}  // namespace tessaril
