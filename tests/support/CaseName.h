#pragma once

#include <string>

namespace tessaril::test {

// Names each row of a parameterised test after its `name` member.
inline constexpr auto caseName = [](const auto& row) { return std::string(row.param.name); };

}  // namespace tessaril::test
