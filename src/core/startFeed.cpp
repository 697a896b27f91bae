#include "core/startFeed.h"

#include "core/HtmlText.h"
#include "core/PageTitleLines.h"
#include "core/feed/FeedLink.h"

namespace tessaril {
namespace {

// "Briefs" for "Briefs.htm": what a reader lists the feed under where the
// page has no title, until the user gives it another in the feed file.
std::string titleFor(const std::string& pageName) {
    const std::size_t dot = pageName.rfind('.');
    return dot == std::string::npos || dot == 0 ? pageName : pageName.substr(0, dot);
}

// The page's title, read from its first lines: no further than its head.
std::string titleOf(LineSource& page) {
    PageTitleLines lines(page);
    LinePiece piece;
    while (!lines.finished() && lines.readPiece(piece)) {
        // The lines keep what is wanted of the pieces.
    }
    return titleOfPage(lines.titleLines());
}

Feed emptyFeed(const FeedFile& file, const std::string& pageTitle, const FeedStamp& stamp) {
    Feed feed;
    feed.id = stamp.id;
    feed.title = pageTitle.empty() ? titleFor(file.pageName()) : pageTitle;
    feed.author = feed.title;
    feed.selfLink = relativeLink(file.name());
    feed.pageLink = relativeLink(file.pageName());
    feed.updated = stamp.time;
    return feed;
}

}  // namespace

Outcome startFeed(const std::string& path, DocumentStore& store) {
    // The document is held as for an Add, and left as it is, so that no Add
    // or Undo runs while the feed appears.
    std::unique_ptr<FeedStart> hold;
    try {
        hold = store.beginFeedStart(path);
    } catch (const std::system_error& error) {
        return outcomeOf(error, Outcome::Kind::OpenFailed);
    }
    FeedFile& feed = hold->feed();
    try {
        if (feed.exists()) {
            return {Outcome::Kind::AlreadyStarted, {}, {}, {}, feed.path()};
        }
        feed.create(emptyFeed(feed, titleOf(hold->page()), feed.stamp()));
    } catch (const std::system_error& error) {
        return outcomeOf(error, Outcome::Kind::WriteFailed);
    }
    Outcome started;
    started.feedPath = feed.path();
    return started;
}

}  // namespace tessaril
