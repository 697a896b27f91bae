/*
 * Turns a 64-bit value into fixed-width lowercase hexadecimal text and back, both ways through one
 * digit table, so uppercase digits are refused.
 */
#include "store/HexDigits.h"

namespace tessaril::HexDigits {
namespace {

constexpr std::string_view kDigits = "0123456789abcdef";

}  // namespace

std::string of(std::uint64_t value) {
    std::string digits(kCount, '0');
    // Fills from the last digit back: 0x1f puts f, then 1, then fourteen zeros.
    for (std::size_t index = kCount; index-- > 0; value >>= 4U) {
        digits[index] = kDigits[value & 0xFU];
    }
    return digits;
}

std::optional<std::uint64_t> valueOf(std::string_view digits) {
    if (digits.size() != kCount) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char digit : digits) {
        const std::size_t nibble = kDigits.find(digit);
        if (nibble == std::string_view::npos) {
            return std::nullopt;
        }
        value = value << 4U | nibble;
    }
    return value;
}

}  // namespace tessaril::HexDigits
