#pragma once

#include <string>

#include "core/DocumentStore.h"
#include "core/Outcome.h"

namespace tessaril {

// New Page: starts the page newPageText() makes of `title` and `languageTag`
// at `path`, where no file is, ready for the first Add. Refused, changing
// nothing, where anything is at that name; `reason` says what.
[[nodiscard]] Outcome startPage(const std::string& title, const std::string& languageTag,
                                const std::string& path, DocumentStore& store);

}  // namespace tessaril
