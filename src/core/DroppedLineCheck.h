#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tessaril {

// Whether a line that the merge drops and writes anew (a head or foot line)
// may go: only if it holds nothing but tags and white space. Text a reader
// would see, or the text of a marker line, would be lost with it. The line
// comes in pieces of any size.
class DroppedLineCheck {
public:
    void add(std::string_view piece);

    [[nodiscard]] bool onlyTags() const { return onlyTags_; }

private:
    void addByte(char byte);

    bool insideTag_ = false;
    bool onlyTags_ = true;
    std::string recent_;  // the line's last bytes, to find marker text across pieces
};

}  // namespace tessaril
