#pragma once

#include <string>
#include <string_view>

namespace tessaril {

// The lines that tell the merge where the next contents link and the next
// brief body go: "<!-- 007 DO NOT EDIT THIS LINE! -->".
namespace MarkerLine {

// "<!--" followed by any character and a digit. Deliberately loose: documents
// written by earlier versions are recognised the same way.
[[nodiscard]] bool matches(std::string_view line);

// The brief number after the one that the marker line carries, with at least
// three digits ("007" gives "008", "<!-- 7" gives "008", "999" gives "1000").
[[nodiscard]] std::string nextBriefNumber(std::string_view line);

[[nodiscard]] std::string write(std::string_view briefNumber);

}  // namespace MarkerLine
}  // namespace tessaril
