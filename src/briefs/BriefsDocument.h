#pragma once

#include "briefs/BriefFragments.h"
#include "briefs/LineSource.h"
#include "briefs/TextSink.h"

namespace tessaril {

// The briefs document: contents links at the top, brief bodies below, placed by
// two marker lines. Every other line is carried over, except the head and foot
// lines that the merge always writes itself.
class BriefsDocument {
public:
    // Reads the whole old document from `document` and writes the new one, with
    // the brief merged in, to `output`. Lines pass through in pieces, so memory
    // does not grow with the document, however long its lines.
    static void mergeBrief(LineSource& document, TextSink& output, const BriefFragments& fragments);
};

}  // namespace tessaril
