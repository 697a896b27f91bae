#pragma once

#include <string>

namespace tessaril {

// One brief as it was typed. A line break in the story is CR LF.
struct Brief {
    std::string headline;
    std::string byline;
    std::string story;

    [[nodiscard]] bool isEmpty() const {
        return headline.empty() && byline.empty() && story.empty();
    }
};

}  // namespace tessaril
