#pragma once

#include <string>
#include <string_view>

namespace tessaril {

// Turns each line end of a story's text (LF, CR LF or a lone CR) into the
// CR LF of a line break typed into the field, as the text comes in pieces: a
// file is read a piece at a time into the story itself, so that a long one is
// held once. A CR LF split between two pieces is one line end.
class StoryLineEnds {
public:
    explicit StoryLineEnds(std::string& story) : story_(story) {}

    // Adds `piece`, the text after the pieces before it, to the story.
    void append(std::string_view piece);

private:
    std::string& story_;
    bool afterCarriageReturn_ = false;
};

}  // namespace tessaril
