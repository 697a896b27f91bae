#include "core/undoLastAdd.h"

#include "core/updateFeed.h"

namespace tessaril {

Outcome undoLastAdd(const std::string& path, DocumentStore& store, const BriefHandOver& handOver) {
    std::unique_ptr<DocumentUndo> undo;
    try {
        undo = store.beginUndo(path);
    } catch (const std::system_error& error) {
        return outcomeOf(error, Outcome::Kind::OpenFailed);
    }
    // Once the old document is back, the kept brief is gone with the Add's
    // side files: the brief must be out before then.
    try {
        handOver(undo->undoneBrief());
    } catch (const std::system_error& error) {
        return {Outcome::Kind::HandOverFailed, error.what(), {}, {}, {}};
    }
    try {
        undo->commit();
    } catch (const std::system_error& error) {
        return outcomeOf(error, Outcome::Kind::WriteFailed);
    }
    Outcome undone;
    undone.feedProblem = removeFromFeed(undo->feed(), undo->undoneBriefNumber());
    return undone;
}

Outcome undoLastAdd(const std::string& path, DocumentStore& store) {
    Brief handedOver;
    Outcome outcome = undoLastAdd(
        path, store, [&handedOver](const BriefView& brief) { handedOver = brief.copied(); });
    if (outcome.kind == Outcome::Kind::Done) {
        outcome.undoneBrief = std::move(handedOver);
    }
    return outcome;
}

}  // namespace tessaril
