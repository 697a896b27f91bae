#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include "core/Brief.h"
#include "core/mergeBrief.h"
#include "support/MemoryDocument.h"

namespace tessaril::test {

// The new document, in memory, after adding `brief` to `document`, its lines
// read in pieces of at most `pieceSize` bytes, with `feedLink` if it has a feed.
[[nodiscard]] inline std::string mergedInMemory(
    std::string_view document, const Brief& brief,
    std::size_t pieceSize = std::numeric_limits<std::size_t>::max(),
    std::string_view feedLink = {}) {
    StringLineSource source(document, pieceSize);
    StringSink sink;
    mergeBrief(source, sink, brief, feedLink);
    return sink.text();
}

// A marker line in the form that the merge writes, without its line end.
[[nodiscard]] inline std::string markerLine(std::string_view number) {
    return "<!-- " + std::string(number) + " DO NOT EDIT THIS LINE! -->";
}

}  // namespace tessaril::test
