#pragma once

#include <string>

#include "core/DocumentStore.h"
#include "core/Outcome.h"

namespace tessaril {

// Puts back the document at `path` as it was before its last Add, and takes
// that Add's brief out of the feed beside it; Done gives the brief in
// `undoneBrief` and tells, in `feedProblem`, a feed that still has it.
// Whatever fails, the document keeps its bytes unless `reason` says otherwise.
[[nodiscard]] Outcome undoLastAdd(const std::string& path, DocumentStore& store);

}  // namespace tessaril
