#pragma once

#include <string_view>

#include "briefs/TextSink.h"

namespace tessaril {

// The entries of a rebuilt document. The document is the entries in order with
// nothing between them, and only the newest entry is ever extended (by "\n"),
// so each entry can go to the sink as soon as it is appended: the buffer holds
// no text and has no room to run out of, however long the document.
class LineBuffer {
public:
    explicit LineBuffer(TextSink& output) : output_(output) {}

    void append(std::string_view entry);

    // Extends the most recent entry by "\n".
    void extendLast();
    // Extends the most recent entry by more of the line that it holds.
    void continueLast(std::string_view more);

private:
    TextSink& output_;
};

}  // namespace tessaril
