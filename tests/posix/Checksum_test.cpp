/*
 * Checks the checksum by its properties, with no fixed expected values: the split of the input
 * does not matter, a single flipped bit does, and so does the length alone. Inputs are made by
 * formula, so a failure comes back the same on each run.
 */
#include "posix/Checksum.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tessaril {
namespace {

// Lengths around the 32-byte stripe, where the tail and the lanes meet.
std::string bytesOfLength(std::size_t length) {
    std::string bytes;
    for (std::size_t index = 0; index < length; ++index) {
        // 131 is odd, so 256 bytes in a row all differ: 7, 138, 13 and so on.
        bytes.push_back(static_cast<char>((index * 131 + 7) & 0xFF));
    }
    return bytes;
}

TEST(Checksum, isTheSameHoweverTheBytesAreSplit) {
    const std::string bytes = bytesOfLength(1000);
    for (const std::size_t piece : {1U, 7U, 31U, 32U, 33U, 500U}) {
        Checksum checksum;
        // substr shortens the last piece: pieces of 33 end with one of 10 bytes.
        for (std::size_t start = 0; start < bytes.size(); start += piece) {
            checksum.add(std::string_view(bytes).substr(start, piece));
            checksum.add({});  // as a read at the end of a file gives
        }
        EXPECT_EQ(checksum.value(), Checksum::of(bytes)) << "pieces of " << piece;
    }
}

TEST(Checksum, changesWithEveryBitOfTheBytes) {
    for (const std::size_t length : {1U, 31U, 32U, 33U, 64U, 100U}) {
        const std::string bytes = bytesOfLength(length);
        // The unchanged input's value is in the set from the start, so a flip must differ from it
        // and from the other flips: 801 values for length 100.
        std::set<std::uint64_t> seen = {Checksum::of(bytes)};
        for (std::size_t index = 0; index < length; ++index) {
            for (unsigned bit = 0; bit < 8; ++bit) {
                std::string changed = bytes;
                changed[index] =
                    static_cast<char>(static_cast<unsigned char>(changed[index]) ^ (1U << bit));
                EXPECT_TRUE(seen.insert(Checksum::of(changed)).second)
                    << "length " << length << ", byte " << index << ", bit " << bit;
            }
        }
    }
}

TEST(Checksum, tellsLengthsOfZeroBytesApart) {
    std::set<std::uint64_t> seen;
    for (std::size_t length = 0; length <= 100; ++length) {
        EXPECT_TRUE(seen.insert(Checksum::of(std::string(length, '\0'))).second) << length;
    }
}

}  // namespace
}  // namespace tessaril
