#pragma once

#include <cstddef>
#include <string>

#include "core/Brief.h"

namespace tessaril {

// Briefs as people type them, made up from a seed so that every run gets the
// same ones: a headline of a few words, a byline, and a story of two to four
// paragraphs, now and then with a blank line between them. About 600 bytes
// each once merged.
class SampleBriefs {
public:
    [[nodiscard]] static Brief typed(std::size_t index);
};

}  // namespace tessaril
