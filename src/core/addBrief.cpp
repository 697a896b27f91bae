#include "core/addBrief.h"

#include <utility>

#include "core/HtmlText.h"
#include "core/PageTitleLines.h"
#include "core/feed/FeedLink.h"
#include "core/mergeBrief.h"
#include "core/updateFeed.h"

namespace tessaril {

Outcome addBrief(const Brief& brief, const std::string& path, DocumentStore& store) {
    std::unique_ptr<DocumentEdit> edit;
    try {
        edit = store.beginEdit(path);
    } catch (const std::system_error& error) {
        return outcomeOf(error, Outcome::Kind::OpenFailed);
    }
    // Read first: the page links only a feed that this Add will keep.
    OwnFeed own = readOwnFeed(edit->feed());
    const std::string feedLink = own.feed ? relativeLink(edit->feed().name()) : std::string();
    std::string feedProblem = own.problem;
    bool feedPrepared = false;
    try {
        // The merge reads every line of the page: its title is kept on the way.
        PageTitleLines page(edit->oldDocument());
        const std::string briefNumber = mergeBrief(page, edit->newDocument(), brief, feedLink);
        edit->prepare(brief, briefNumber);
        // Written once the page has all its room, put in place once it has
        // its new content.
        if (own.feed) {
            feedProblem = prepareToAddToFeed(edit->feed(), std::move(*own.feed), brief, briefNumber,
                                             titleOfPage(page.titleLines()));
            feedPrepared = feedProblem.empty();
        }
        edit->commit();
    } catch (const std::system_error& error) {
        return outcomeOf(error, Outcome::Kind::WriteFailed);
    }
    Outcome added;
    added.feedProblem = feedPrepared ? putPreparedFeedInPlace(edit->feed()) : feedProblem;
    return added;
}

}  // namespace tessaril
