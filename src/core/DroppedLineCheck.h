#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tessaril {

// Whether a line that the merge drops and writes anew (a head or foot line)
// may go: only if it holds nothing but tags and white space, and its last tag
// closes on it. Text a reader would see, or the text of a marker line, would
// be lost with it; a tag that goes on to the next line would be cut in two,
// its rest left as text. The line comes in pieces of any size.
class DroppedLineCheck {
public:
    void add(std::string_view piece);

    [[nodiscard]] bool onlyTags() const { return onlyTags_; }
    // Of a line that holds only tags: it ends inside one.
    [[nodiscard]] bool endsInsideATag() const { return insideTag_; }

private:
    void addByte(char byte);

    bool insideTag_ = false;
    bool onlyTags_ = true;
    std::string recent_;  // the line's last bytes, to find marker text across pieces
};

}  // namespace tessaril
