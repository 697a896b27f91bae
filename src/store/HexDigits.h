#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessaril::HexDigits {

// A 64-bit checksum as it appears in side-file names and the feed's trailer:
// sixteen lowercase hexadecimal digits, the most significant first.
inline constexpr std::size_t kCount = 16;

[[nodiscard]] std::string of(std::uint64_t value);

// The value of exactly kCount such digits; nothing for any other text.
[[nodiscard]] std::optional<std::uint64_t> valueOf(std::string_view digits);

}  // namespace tessaril::HexDigits
