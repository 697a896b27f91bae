/*
 * Checks the fixed-width hex form of 64-bit values: writing pads with zeros to sixteen lowercase
 * digits, and reading accepts that form alone, giving no value for anything else.
 */
#include "store/HexDigits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace tessaril {
namespace {

TEST(HexDigits, writeEveryNibbleMostSignificantFirstAndReadBack) {
    const struct {
        std::uint64_t value;
        std::string digits;
    } cases[] = {
        {0, "0000000000000000"},
        {0x0123456789abcdefU, "0123456789abcdef"},
        {0xfedcba9876543210U, "fedcba9876543210"},
        {UINT64_MAX, "ffffffffffffffff"},
    };
    for (const auto& [value, digits] : cases) {
        EXPECT_EQ(HexDigits::of(value), digits);
        EXPECT_EQ(HexDigits::valueOf(digits), value) << digits;
    }
}

TEST(HexDigits, readNothingButSixteenLowercaseDigits) {
    // The space and the minus sign bring their strings to sixteen characters, so a check of length
    // alone would pass them, and strtoull would accept both.
    for (const std::string digits : {"", "123456789abcdef", "00123456789abcdef", "0123456789ABCDEF",
                                     "0123456789abcdeg", " 123456789abcdef", "-123456789abcdef"}) {
        EXPECT_EQ(HexDigits::valueOf(digits), std::nullopt) << digits;
    }
}

}  // namespace
}  // namespace tessaril
