#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "SampleBriefs.h"
#include "core/DocumentSink.h"

namespace tessaril {

// The document that a number of Adds on a new document leave, written straight
// from its layout: making it with the merge itself would take time quadratic
// in the number of briefs. Every merge takes one line end from each run of
// line ends that it carries over, so older briefs have run together into long
// lines, and only the newest few keep some of their line ends.
class RepeatedAddsDocument {
public:
    // Brief `index` (0 for the first one added), as typed: UTF-8 text that
    // declares no character set, so that every Add writes the charset line.
    using Briefs = std::function<Brief(std::size_t index)>;

    static void write(std::size_t briefCount, const Briefs& briefs, DocumentSink& output);

    // About how many sample briefs make a document of `bytes` bytes on disk.
    [[nodiscard]] static std::size_t briefCountForSize(std::uint64_t bytes);
};

}  // namespace tessaril
