#pragma once

#include <string>

#include "core/feed/Feed.h"

namespace tessaril {

// When one change to a feed happens, and a new id for whatever it adds.
struct FeedStamp {
    std::string time;  // RFC 3339, at the local offset
    std::string id;    // "urn:uuid:..."
};

// The Atom feed kept beside a briefs document, as one Add, Undo or Start Feed
// sees it while it holds the document. Failures are thrown as
// std::system_error naming the file; a file that is not a feed this program
// wrote, as FeedNotOurs.
class FeedFile {
public:
    virtual ~FeedFile() = default;

    // The file names of the feed and of its page, each beside the other.
    [[nodiscard]] virtual std::string name() const = 0;
    [[nodiscard]] virtual std::string pageName() const = 0;
    // Where the feed is, for messages.
    [[nodiscard]] virtual std::string path() const = 0;

    // Whether anything is at the feed's name: a user who removes the file has
    // turned the feed off.
    [[nodiscard]] virtual bool exists() = 0;
    // The feed in the file. Only a regular file is read.
    [[nodiscard]] virtual Feed read() = 0;
    // Writes `feed` to the file, all or nothing.
    void replace(const Feed& feed) {
        prepareReplacement(feed);
        replaceWithPrepared();
    }
    // replace() in two steps, for a feed that changes with its page: the new
    // feed is written beside the file while the page's change is still to be
    // synced, so that the page's sync carries most of the feed's too, and is
    // put in the file's place once the page has its new content. Once for
    // each hold on the feed; a feed prepared and not put in place is removed
    // with the hold.
    virtual void prepareReplacement(const Feed& feed) = 0;
    virtual void replaceWithPrepared() = 0;
    // Writes `feed` where there is no file yet; fails, changing nothing,
    // where something is at its name.
    virtual void create(const Feed& feed) = 0;

    [[nodiscard]] virtual FeedStamp stamp() = 0;
};

}  // namespace tessaril
