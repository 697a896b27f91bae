#pragma once

#include <cstddef>
#include <optional>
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

// In a page of the user's own a marker line is only one in the written form,
// with any white space before and after it where the page indents it: an
// ordinary comment there ("<!-- 2024 redesign -->") is the user's text. The
// place of its digits in `line`, the whole line; nothing for any other line.
struct NumberPlace {
    std::size_t start;
    std::size_t length;
};
[[nodiscard]] std::optional<NumberPlace> numberInWrittenForm(std::string_view line);

// The brief number after the one that all of `digits` give, as
// nextBriefNumber writes it.
[[nodiscard]] std::string numberAfter(std::string_view digits);

// Whether a line that starts with `start` may be such a marker line, so that
// it is worth reading whole: after any white space, the start of the written
// form. Lines longer than kLongestWrittenForm are none.
[[nodiscard]] bool mayStartWrittenForm(std::string_view start);
inline constexpr std::size_t kLongestWrittenForm = 1024;

}  // namespace MarkerLine
}  // namespace tessaril
