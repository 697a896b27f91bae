#pragma once

#include <string>

#include "core/DocumentStore.h"
#include "core/Outcome.h"

namespace tessaril {

// Makes an empty feed beside the document at `path`, which every later Add
// and Undo keeps in step with the page, named after the page's title (or its
// file name where it has none); Done and AlreadyStarted give its `feedPath`.
// The briefs already on the page are not in it: their dates are not known.
[[nodiscard]] Outcome startFeed(const std::string& path, DocumentStore& store);

}  // namespace tessaril
