#include "core/updateFeed.h"

#include <new>
#include <system_error>
#include <utility>

#include "core/HtmlText.h"
#include "core/feed/FeedLink.h"
#include "core/feed/FeedXml.h"
#include "core/markUpBrief.h"

namespace tessaril {
namespace {

// The page may have been renamed since the feed was started: links follow it.
std::string briefLink(const FeedFile& file, const std::string& briefNumber) {
    return relativeLink(file.pageName()) + "#B" + briefNumber;
}

// As a system error names a file that could not be read for want of memory.
std::string outOfMemoryFor(const FeedFile& file) {
    return std::system_error(std::make_error_code(std::errc::not_enough_memory), file.path())
        .what();
}

// What went wrong in `change`, a change to the feed at `file`, or nothing.
template <typename Change>
std::string problemOf(const FeedFile& file, Change change) {
    try {
        change();
    } catch (const std::system_error& error) {
        return error.what();
    } catch (const std::bad_alloc&) {
        return outOfMemoryFor(file);
    }
    return {};
}

// The feed's links to itself and to its page, as the files are named now.
void linkToFileAndPage(const FeedFile& file, Feed& feed) {
    feed.selfLink = relativeLink(file.name());
    feed.pageLink = relativeLink(file.pageName());
}

}  // namespace

OwnFeed readOwnFeed(FeedFile& file) {
    try {
        if (!file.exists()) {
            return {};
        }
        return {file.read(), {}};
    } catch (const FeedNotOurs& notOurs) {
        return {std::nullopt,
                file.path() + " is not a feed that Tessaril keeps: " + notOurs.what()};
    } catch (const std::system_error& error) {
        return {std::nullopt, error.what()};
    } catch (const std::bad_alloc&) {
        // What the feed held is freed with it: the page's change still fits.
        return {std::nullopt, outOfMemoryFor(file)};
    }
}

std::string prepareToAddToFeed(FeedFile& file, Feed feed, const Brief& brief,
                               const std::string& briefNumber, const std::string& pageTitle) {
    return problemOf(file, [&] {
        if (!pageTitle.empty()) {
            feed.title = feed.author = pageTitle;
        }
        FeedStamp stamp = file.stamp();
        // The content is made as the feed is written, from the brief, which
        // outlives the write: a long story is not held twice.
        addEntry(feed, {std::move(stamp.id),
                        textOfHtml(brief.headline),
                        std::move(stamp.time),
                        briefLink(file, briefNumber),
                        {},
                        [&brief](const TextPieces& to) { markUpBylineAndStory(brief, to); }});
        linkToFileAndPage(file, feed);
        file.prepareReplacement(feed);
    });
}

std::string putPreparedFeedInPlace(FeedFile& file) {
    return problemOf(file, [&file] { file.replaceWithPrepared(); });
}

std::string removeFromFeed(FeedFile& file, const std::string& briefNumber) {
    OwnFeed own = readOwnFeed(file);
    if (!own.feed || briefNumber.empty()) {
        return own.problem;
    }
    return problemOf(file, [&] {
        if (removeEntry(*own.feed, briefLink(file, briefNumber), file.stamp().time)) {
            linkToFileAndPage(file, *own.feed);
            file.replace(*own.feed);
        }
    });
}

}  // namespace tessaril
