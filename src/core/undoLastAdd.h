#pragma once

#include <functional>
#include <string>

#include "core/Brief.h"
#include "core/DocumentStore.h"
#include "core/Outcome.h"

namespace tessaril {

// Takes the brief that an Undo is about to take out, to show it where the
// user or the script finds it, before the Undo lets go of it; throws
// std::system_error, naming where the brief was to go, when it cannot.
using BriefHandOver = std::function<void(const BriefView&)>;

// Puts back the document at `path` as it was before its last Add, and takes
// that Add's brief out of the feed beside it; the brief is handed over first,
// and when it cannot be, nothing is undone (HandOverFailed). Done tells, in
// `feedProblem`, a feed that still has the brief. Whatever fails, the
// document keeps its bytes unless `reason` says otherwise.
[[nodiscard]] Outcome undoLastAdd(const std::string& path, DocumentStore& store,
                                  const BriefHandOver& handOver);

// The same, with the brief kept in `undoneBrief` when Done.
[[nodiscard]] Outcome undoLastAdd(const std::string& path, DocumentStore& store);

}  // namespace tessaril
