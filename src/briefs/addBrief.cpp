/*
 * Runs one Add from beginEdit() through the merge to commit(), turning the store's exceptions into
 * outcomes.
 */
#include "briefs/addBrief.h"

#include "briefs/mergeBrief.h"

namespace tessaril {

AddOutcome addBrief(const Brief& brief, const std::string& path, DocumentStore& store) {
    std::unique_ptr<DocumentEdit> edit;
    // DocumentBusy and DocumentRefused are themselves system_errors, so they must be caught before
    // the general case.
    try {
        edit = store.beginEdit(path);
    } catch (const DocumentBusy&) {
        return {AddOutcome::Kind::Busy, {}};
    } catch (const DocumentRefused& error) {
        return {AddOutcome::Kind::Refused, error.what()};
    } catch (const std::system_error& error) {
        return {AddOutcome::Kind::OpenFailed, error.what()};
    }
    // A throw in here leaves the edit uncommitted, and dropping it on return keeps the old
    // document.
    try {
        mergeBrief(edit->oldDocument(), edit->newDocument(), brief);
        edit->commit(brief);
    } catch (const DocumentRefused& error) {
        return {AddOutcome::Kind::Refused, error.what()};
    } catch (const std::system_error& error) {
        return {AddOutcome::Kind::WriteFailed, error.what()};
    }
    return {AddOutcome::Kind::Added, {}};
}

}  // namespace tessaril
