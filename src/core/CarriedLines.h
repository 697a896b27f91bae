#pragma once

#include <cstddef>
#include <string_view>

#include "core/LineSource.h"

namespace tessaril {

// How a page in the program's own shape carries its old lines over: each
// without its line end, so that they run together, but for the line ends
// that must stay.

// Whether the new document so far ends in a carried-over line, without its
// line end, and that line's last byte.
struct Join {
    bool runningOn = false;
    char lastByte = '\0';
};

// Whether two carried-over lines, the one ending in `lastByte` and the next
// starting with `nextByte`, run together; else the line end between them
// stays.
[[nodiscard]] bool runTogether(char lastByte, char nextByte);

// Whether a line is carried over as it is, told by its first two bytes: every
// other kind of line starts "<!", "</", "<l", "<b" or "<m", or with white
// space, or is blank.
[[nodiscard]] bool isPlainlyCarriedOver(std::string_view line);

// What joinPlainLines() took and wrote, and why it stopped.
struct JoinedLines {
    enum class Stop { End, NotPlain, LineEndStays };

    std::size_t taken = 0;    // of the lines, line ends included
    std::size_t written = 0;  // of the output
    Stop stop = Stop::End;
};

// The room joinPlainLines() needs past what it writes.
inline constexpr std::size_t kJoinSlack = 32;

// Writes to `out` the plainly carried-over lines at the start of `lines`,
// without their line ends, up to the first that is not one or that keeps the
// line end before it (runTogether). `out` has room for `lines` and
// kJoinSlack bytes more: the lines are copied as they are searched, a block
// of bytes at a time, and the search is most of the work of an Add to a page
// of short lines.
[[nodiscard]] JoinedLines joinPlainLines(WholeLines lines, Join& join, char* out);

}  // namespace tessaril
