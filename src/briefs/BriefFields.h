#pragma once

#include <string>

namespace tessaril {

// The four strings that the main window exchanges with its controls. During an
// Add the last three hold the brief's HTML fragments in place of the typed text.
struct BriefFields {
    std::string outputPath;
    std::string byline;
    std::string headline;
    std::string story;
};

}  // namespace tessaril
