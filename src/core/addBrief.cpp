#include "core/addBrief.h"

#include "core/feed/FeedLink.h"
#include "core/mergeBrief.h"
#include "core/updateFeed.h"

namespace tessaril {

AddOutcome addBrief(const Brief& brief, const std::string& path, DocumentStore& store) {
    std::unique_ptr<DocumentEdit> edit;
    try {
        edit = store.beginEdit(path);
    } catch (const DocumentBusy&) {
        return {AddOutcome::Kind::Busy, {}, {}};
    } catch (const DocumentRefused& error) {
        return {AddOutcome::Kind::Refused, error.what(), {}};
    } catch (const std::system_error& error) {
        return {AddOutcome::Kind::OpenFailed, error.what(), {}};
    }
    // Read first: the page links only a feed that this Add will keep.
    const KeptFeed kept = readKeptFeed(edit->feed());
    const std::string feedLink = kept.feed ? relativeLink(edit->feed().name()) : std::string();
    std::string briefNumber;
    try {
        briefNumber = mergeBrief(edit->oldDocument(), edit->newDocument(), brief, feedLink);
        edit->commit(brief, briefNumber);
    } catch (const DocumentRefused& error) {
        return {AddOutcome::Kind::Refused, error.what(), {}};
    } catch (const std::system_error& error) {
        return {AddOutcome::Kind::WriteFailed, error.what(), {}};
    }
    if (!kept.feed) {
        return {AddOutcome::Kind::Added, {}, kept.problem};
    }
    return {AddOutcome::Kind::Added, {}, addToFeed(edit->feed(), *kept.feed, brief, briefNumber)};
}

}  // namespace tessaril
