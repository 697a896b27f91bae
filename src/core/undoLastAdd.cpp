#include "core/undoLastAdd.h"

#include "core/updateFeed.h"

namespace tessaril {

Outcome undoLastAdd(const std::string& path, DocumentStore& store) {
    std::unique_ptr<DocumentUndo> undo;
    try {
        undo = store.beginUndo(path);
    } catch (const std::system_error& error) {
        return outcomeOf(error, Outcome::Kind::OpenFailed);
    }
    try {
        undo->commit();
    } catch (const std::system_error& error) {
        return outcomeOf(error, Outcome::Kind::WriteFailed);
    }
    Outcome undone;
    undone.undoneBrief = undo->undoneBrief();
    undone.feedProblem = removeFromFeed(undo->feed(), undo->undoneBriefNumber());
    return undone;
}

}  // namespace tessaril
