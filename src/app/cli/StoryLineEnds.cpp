#include "app/cli/StoryLineEnds.h"

#include <algorithm>
#include <cstring>

namespace tessaril {
namespace {

// Where the next `byte` is in `text` from `from` on, or its size.
std::size_t next(std::string_view text, std::size_t from, char byte) {
    const void* found = std::memchr(text.data() + from, byte, text.size() - from);
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data())
                 : text.size();
}

}  // namespace

void StoryLineEnds::append(std::string_view piece) {
    if (piece.empty()) {
        return;
    }
    std::size_t at = 0;
    // The LF of a CR LF whose CR ended the piece before: that line end is in
    // the story already.
    if (afterCarriageReturn_ && piece.front() == '\n') {
        at = 1;
    }
    afterCarriageReturn_ = false;
    // The next CR and the next LF, each searched for again only once passed,
    // so that every byte is looked at once and each run between line ends is
    // copied whole.
    std::size_t carriageReturn = next(piece, at, '\r');
    std::size_t lineFeed = next(piece, at, '\n');
    while (at < piece.size()) {
        const std::size_t lineEnd = std::min(carriageReturn, lineFeed);
        story_.append(piece.substr(at, lineEnd - at));
        if (lineEnd == piece.size()) {
            break;
        }
        story_.append("\r\n");
        at = lineEnd + 1;
        if (lineEnd == carriageReturn) {
            if (at == piece.size()) {
                afterCarriageReturn_ = true;
            } else if (piece[at] == '\n') {
                ++at;
            }
            carriageReturn = next(piece, at, '\r');
        }
        if (lineFeed < at) {
            lineFeed = next(piece, at, '\n');
        }
    }
}

}  // namespace tessaril
