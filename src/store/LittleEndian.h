#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tessaril {

// The numbers of the side files' binary formats: unsigned, little-endian,
// `size` bytes each, whatever the machine.
inline void appendLittleEndian(std::string& bytes, std::uint64_t value, std::size_t size) {
    for (std::size_t index = 0; index < size; ++index, value >>= 8U) {
        bytes.push_back(static_cast<char>(value & 0xFFU));
    }
}

// `bytes` must hold `size` bytes from `at`.
[[nodiscard]] inline std::uint64_t readLittleEndian(std::string_view bytes, std::size_t at,
                                                    std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t index = size; index-- > 0;) {
        value = (value << 8U) | static_cast<unsigned char>(bytes[at + index]);
    }
    return value;
}

}  // namespace tessaril
