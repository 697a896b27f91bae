#include "core/undoLastAdd.h"

#include "core/updateFeed.h"

namespace tessaril {

UndoOutcome undoLastAdd(const std::string& path, DocumentStore& store) {
    std::unique_ptr<DocumentUndo> undo;
    try {
        undo = store.beginUndo(path);
    } catch (const DocumentBusy&) {
        return {UndoOutcome::Kind::Busy, {}, {}, {}};
    } catch (const NothingToUndo& error) {
        return {UndoOutcome::Kind::NothingToUndo, error.what(), {}, {}};
    } catch (const DocumentRefused& error) {
        return {UndoOutcome::Kind::Refused, error.what(), {}, {}};
    } catch (const std::system_error& error) {
        return {UndoOutcome::Kind::OpenFailed, error.what(), {}, {}};
    }
    try {
        undo->commit();
    } catch (const std::system_error& error) {
        return {UndoOutcome::Kind::WriteFailed, error.what(), {}, {}};
    }
    return {UndoOutcome::Kind::Undone,
            {},
            undo->undoneBrief(),
            removeFromFeed(undo->feed(), undo->undoneBriefNumber())};
}

}  // namespace tessaril
