#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/LineSource.h"

namespace tessaril {

// Reads a document line by line without holding whole lines: each line comes
// as its start, long enough to tell what kind of line it is, and then the rest
// in pieces for whoever wants them.
class LineReader {
public:
    LineReader(LineSource& source, std::size_t startLength)
        : source_(source), startLength_(startLength) {}

    // Moves to the next line, skipping what is left of the current one; false
    // at the end of the document.
    bool nextLine();

    // The current line, or at least its first `startLength` bytes.
    [[nodiscard]] std::string_view start() const { return start_; }
    [[nodiscard]] bool startIsWholeLine() const { return lineEnded_; }

    // Reads on until start() holds `length` bytes or the whole line.
    std::string_view extendStart(std::size_t length);

    // The next piece of the line after all that it has given so far; false
    // once the line has ended.
    bool readRest(LinePiece& piece);

    // The whole lines after the current one, once it has been read to its
    // end, as far as the source has them at hand (LineSource::wholeLinesAhead).
    [[nodiscard]] WholeLines wholeLinesAhead() const {
        return lineEnded_ ? source_.wholeLinesAhead() : WholeLines{};
    }
    // Takes the first `bytes` of wholeLinesAhead(), whole lines only; the next
    // line is the one after them.
    void skipAhead(std::size_t bytes) { source_.skip(bytes); }

    // The current line's line end as it was, once the line has been read to
    // its end (its start is the whole line, or readRest said it has ended).
    [[nodiscard]] std::string_view lineEnd() const { return piece_.lineEnd; }

private:
    bool readPiece();

    LineSource& source_;
    const std::size_t startLength_;
    LinePiece piece_;
    std::string gathered_;  // a start that came in more than one piece
    std::string_view start_;
    bool startGathered_ = false;
    bool lineEnded_ = true;
};

}  // namespace tessaril
