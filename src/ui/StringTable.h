#pragma once

#include <string_view>

namespace tessaril::StringTable {

// The text of string resource `id`; empty when there is no such string.
[[nodiscard]] std::string_view load(int id);

}  // namespace tessaril::StringTable
