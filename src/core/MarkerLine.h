#pragma once

#include <string>
#include <string_view>

namespace tessaril {

// The lines that tell the merge where the next contents link and the next
// brief body go: "<!-- 007 DO NOT EDIT THIS LINE! -->".
namespace MarkerLine {

// "<!--" followed by any character and a digit. Deliberately loose: a marker
// line that was edited by hand still counts.
[[nodiscard]] bool matches(std::string_view line);

// The brief number after the one that the marker line carries, with at least
// three digits ("007" gives "008", "<!-- 7" gives "008", "999" gives "1000").
[[nodiscard]] std::string nextBriefNumber(std::string_view line);

// How much of a marker line nextBriefNumber reads, judged from the line's
// start: the digits and enough after them to tell the written form from any
// other text. Lines can be long; only this much of one needs to be in memory.
[[nodiscard]] std::size_t lengthToRead(std::string_view lineStart);

[[nodiscard]] std::string write(std::string_view briefNumber);

}  // namespace MarkerLine
}  // namespace tessaril
