#pragma once

#include <cstddef>
#include <string_view>

namespace tessaril {

// Part of a line of the old document. A line may be longer than is worth
// holding in memory (old briefs run together into lines of many megabytes), so
// it comes in pieces; the last piece of a line says so, and brings the line end
// as it was, so that a page can be kept byte for byte.
struct LinePiece {
    std::string_view text;
    bool endsLine = false;
    std::string_view lineEnd;  // on the last piece: "\r\n", "\n", or none after a last line
};

// Whole lines that a source has at hand, each with its line end, the last
// ending in "\n". Most lines of a page need no look of their own, and a reader
// that takes them together saves a call or more a line.
struct WholeLines {
    std::string_view bytes;
    // Whether a "\r" just before a "\n" is part of the line end, as on disk.
    bool crLfEnds = false;
};

// The lines of a document, in order, each without its line end.
class LineSource {
public:
    virtual ~LineSource() = default;

    // Puts the next piece of the current line, or the first piece of the next
    // one, into `piece` and returns true; at the end returns false. The text
    // stays valid until the next call, the line end as long as the source. A
    // last line without a line end counts.
    virtual bool readPiece(LinePiece& piece) = 0;

    // Goes back to the first line, for the document to be read once more.
    virtual void rewind() = 0;

    // The whole lines that come next, between two lines, as far as the source
    // has them at hand without reading more; none inside a line, or where the
    // source gives lines one at a time only. Looking takes nothing: skip()
    // does, and the next piece read is of the line after what it skipped.
    virtual WholeLines wholeLinesAhead() { return {}; }
    // Takes the first `bytes` of wholeLinesAhead(), whole lines only.
    virtual void skip(std::size_t bytes) { static_cast<void>(bytes); }
};

}  // namespace tessaril
