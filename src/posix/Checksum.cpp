/*
 * Computes a 64-bit checksum of a byte stream fed in pieces of any size. add() folds whole 32-byte
 * stripes into four lanes and holds back the remainder, and value() blends lanes, length and
 * remainder without changing the state. Stored checksums depend on every constant, rotation and
 * step, so none can change without making them useless.
 */
#include "posix/Checksum.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace tessaril {
namespace {

// Odd constants with well-spread bits, so that every input bit reaches every
// output bit after a few rounds.
constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ULL;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4FULL;
constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9ULL;
constexpr std::uint64_t kPrime4 = 0x85EBCA77C2B2AE63ULL;

std::uint64_t littleEndianWord(const unsigned char* bytes) {
    std::uint64_t word = 0;
    // Copied because the bytes may not be aligned for a 64-bit read.
    std::memcpy(&word, bytes, sizeof word);
    if constexpr (std::endian::native == std::endian::big) {
        word = __builtin_bswap64(word);
    }
    return word;
}

std::uint64_t round(std::uint64_t lane, std::uint64_t word) {
    return std::rotl(lane + word * kPrime2, 31) * kPrime1;
}

// Multiplying carries bits upwards only; the shifts between bring the high ones back down.
std::uint64_t mix(std::uint64_t value) {
    value ^= value >> 33;
    value *= kPrime2;
    value ^= value >> 29;
    value *= kPrime3;
    value ^= value >> 32;
    return value;
}

}  // namespace

Checksum::Checksum() : lanes_{kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1} {}

void Checksum::addStripe(const unsigned char* stripe) {
    for (std::size_t lane = 0; lane < lanes_.size(); ++lane) {
        lanes_[lane] = round(lanes_[lane], littleEndianWord(stripe + lane * 8));
    }
}

void Checksum::add(std::string_view bytes) {
    if (bytes.empty()) {
        return;
    }
    const auto* next = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t left = bytes.size();
    length_ += left;
    // Fills up the stripe left from the last call. After 40 bytes 8 are held back; 30 more give 24
    // to complete that stripe and leave 6 pending.
    if (pendingSize_ > 0 && left > 0) {
        const std::size_t taken = std::min(left, kStripe - pendingSize_);
        std::memcpy(pending_.data() + pendingSize_, next, taken);
        pendingSize_ += taken;
        next += taken;
        left -= taken;
        // Must return here: the end of this method would set pendingSize_ to what is left, 0, and
        // lose the bytes held.
        if (pendingSize_ < kStripe) {
            return;
        }
        addStripe(pending_.data());
        pendingSize_ = 0;
    }
    for (; left >= kStripe; next += kStripe, left -= kStripe) {
        addStripe(next);
    }
    if (left > 0) {
        std::memcpy(pending_.data(), next, left);
    }
    pendingSize_ = left;
}

std::uint64_t Checksum::value() const {
    std::uint64_t result = std::rotl(lanes_[0], 1) + std::rotl(lanes_[1], 7) +
                           std::rotl(lanes_[2], 12) + std::rotl(lanes_[3], 18);
    for (const std::uint64_t lane : lanes_) {
        result = (result ^ round(0, lane)) * kPrime1 + kPrime4;
    }
    result += length_;
    // The last bytes, fewer than a stripe, one at a time: their place counts.
    for (std::size_t index = 0; index < pendingSize_; ++index) {
        result = std::rotl(result ^ (pending_[index] * kPrime4), 11) * kPrime1;
    }
    return mix(result);
}

std::uint64_t Checksum::of(std::string_view bytes) {
    Checksum checksum;
    checksum.add(bytes);
    return checksum.value();
}

}  // namespace tessaril
