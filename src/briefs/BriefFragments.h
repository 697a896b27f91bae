#pragma once

#include <string_view>

namespace tessaril {

// One brief as the three HTML fragments that markUpBrief makes of its fields.
// The views refer to the strings that hold the fragments.
struct BriefFragments {
    std::string_view headline;  // "<h1>" + headline + "</h1>\n"
    std::string_view byline;    // "<h3>" + byline + "</h3>\n\n"
    std::string_view story;     // "<blockquote>" + paragraphs + "</blockquote>\n\n"
};

}  // namespace tessaril
