#pragma once

#include <string>

#include "core/Brief.h"
#include "core/DocumentStore.h"
#include "core/Outcome.h"

namespace tessaril {

// Merges `brief` into the document at `path`, and adds it to the feed beside
// the document if there is one; Done tells, in `feedProblem`, a feed that
// could not follow. Whatever fails, the document keeps its old bytes unless
// `reason` says otherwise.
[[nodiscard]] Outcome addBrief(const Brief& brief, const std::string& path, DocumentStore& store);

}  // namespace tessaril
