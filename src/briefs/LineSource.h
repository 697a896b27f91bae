#pragma once

#include <string>
#include <string_view>

namespace tessaril {

// Part of a line of a document. A line may be longer than is worth holding in
// memory (old briefs run together into lines of many megabytes), so it can be
// read in pieces; the last piece of a line says so.
struct LinePiece {
    std::string_view text;
    bool endsLine = false;
};

// Lines of a document, read in order, each without its line end.
class LineSource {
public:
    virtual ~LineSource() = default;

    // Puts the next line into `line` and returns true; at the end, empties
    // `line` and returns false. A last line without a line end still counts.
    virtual bool readLine(std::string& line) = 0;

    // Puts the next piece of the current line, or the first piece of the next
    // one, into `piece` and returns true; at the end returns false. The text
    // stays valid until the next call. Don't mix with readLine on one source.
    // Sources with no buffer of their own give whole lines, kept in `storage`.
    virtual bool readPiece(LinePiece& piece, std::string& storage) {
        if (!readLine(storage)) {
            return false;
        }
        piece = {storage, true};
        return true;
    }
};

}  // namespace tessaril
