#pragma once

#include <cstddef>
#include <string_view>

namespace tessaril {

// A line that holds only "</body>" and "</html>" end tags, in any letter case,
// and white space: a foot line, dropped like "</body>", since the merge writes
// the foot itself; kept, each Add would pile one more foot after it.
namespace FootLine {

// No longer line is taken for one: it is looked at whole.
inline constexpr std::size_t kLongest = 1024;

// Whether a line that starts with `start` may be one: it has, after any white
// space, nothing yet or "</". Cheap, for every line that is not told apart by
// its first two bytes.
[[nodiscard]] bool mayStartOne(std::string_view start);

// Whether the whole `line` is one: at least one such tag.
[[nodiscard]] bool matches(std::string_view line);

}  // namespace FootLine
}  // namespace tessaril
