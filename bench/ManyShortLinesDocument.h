#pragma once

#include <cstdint>

#include "core/DocumentSink.h"

namespace tessaril {

// A page made by hand before any Add, one element a line: a head, the two
// marker lines at the top of its body, then headings and paragraphs of sample
// text, lines of a few dozen to a few hundred bytes. The shape on which the
// merge does the most work a byte, since every line is carried over by itself.
class ManyShortLinesDocument {
public:
    // About `bytes` bytes on disk (CR LF line ends).
    static void write(std::uint64_t bytes, DocumentSink& output);
};

}  // namespace tessaril
