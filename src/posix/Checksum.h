#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tessaril {

// A fast 64-bit checksum of a byte stream: the one in the names of long
// documents' side files, and in the records and kept briefs of their first
// versions, which are still read (what the program writes now is proven with
// Xxh3Checksum). It catches accidents (a stale copy, a truncated file, a
// changed byte), not forgery. Four lanes of multiply-rotate over 32-byte
// stripes; the value is defined on little-endian words, whatever the machine.
class Checksum {
public:
    Checksum();

    // Feeds the next bytes; any split of the same stream gives the same value.
    void add(std::string_view bytes);
    [[nodiscard]] std::uint64_t value() const;
    [[nodiscard]] std::uint64_t length() const { return length_; }

    [[nodiscard]] static std::uint64_t of(std::string_view bytes);

private:
    static constexpr std::size_t kStripe = 32;

    void addStripe(const unsigned char* stripe);

    std::array<std::uint64_t, 4> lanes_{};
    std::array<unsigned char, kStripe> pending_{};
    std::size_t pendingSize_ = 0;
    std::uint64_t length_ = 0;
};

// Which function a stored checksum was taken with, so that a file is proven
// against it with the same one.
enum class ChecksumFunction : std::uint8_t { FourLane = 1, Xxh3 = 2 };

// The size and checksum of one file's bytes.
struct SizeAndChecksum {
    std::uint64_t size = 0;
    std::uint64_t checksum = 0;
    ChecksumFunction function = ChecksumFunction::Xxh3;

    friend bool operator==(const SizeAndChecksum&, const SizeAndChecksum&) = default;
};

}  // namespace tessaril
