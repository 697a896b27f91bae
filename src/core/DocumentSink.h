#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace tessaril {

// Where the merge puts the new document, in order: text of its own, and runs of
// the old document that it carries over unchanged.
class DocumentSink {
public:
    virtual ~DocumentSink() = default;

    // "\n" is a line end.
    virtual void insert(std::string_view text) = 0;
    // Bytes as they are: of the old document's lines, and in a page of the
    // user's own its line ends too, and the merge's text in that page's line
    // ends.
    virtual void carryOver(std::string_view bytes) = 0;

    // The free end of the sink's own buffer, where bytes to carry over may be
    // written in place and handed on with carriedOverInRoom(), so that they are
    // not copied again. Short only where the buffer is nearly full; empty where
    // the sink keeps none.
    [[nodiscard]] virtual std::span<char> room() { return {}; }
    // Carries over the first `bytes` of room(), as carryOver() would. Never
    // called with more than room() gave.
    virtual void carriedOverInRoom(std::size_t bytes) { (void)bytes; }

    // Drops all that was put so far, as if nothing had been. The merge starts
    // writing before it knows the new document's head: it starts over to write
    // it anew when it guessed wrong, and to leave nothing when it refuses the
    // old document.
    virtual void startOver() = 0;
};

}  // namespace tessaril
