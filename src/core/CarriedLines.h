#pragma once

#include <cstddef>
#include <span>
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
    enum class Stop {
        End,           // at the end of the lines
        NotPlain,      // at a line that needs a look of its own
        LineEndStays,  // at a line that keeps the line end before it
        LongLine,      // at a line that goes on as it stands (longLine)
        Full,          // with no room left in the output for another line
    };

    std::size_t taken = 0;    // of the lines, line ends included
    std::size_t written = 0;  // of the output
    Stop stop = Stop::End;
    // With LongLine: the next line, carried over and joined (the join is
    // after it), but too long to be worth copying here: carried over as it
    // stands, from where it is. Taken with its line end: `longLineTaken`.
    std::string_view longLine;
    std::size_t longLineTaken = 0;
};

// The longest line that joinPlainLines() copies, and the room it needs past
// what it writes.
inline constexpr std::size_t kLongestJoined = 512;
inline constexpr std::size_t kJoinSlack = 64;

// Writes to `out` the plainly carried-over lines at the start of `lines`,
// without their line ends, up to the first that is not one, that keeps the
// line end before it (runTogether), that has more than kLongestJoined bytes
// before its line feed, or for which `out` has no room (kLongestJoined and
// kJoinSlack past what is written). Short lines are copied as they are
// searched, a block of bytes at a time: the search is most of the work of an
// Add to a page of short lines.
[[nodiscard]] JoinedLines joinPlainLines(WholeLines lines, Join& join, std::span<char> out);

}  // namespace tessaril
