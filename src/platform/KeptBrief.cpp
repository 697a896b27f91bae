/*
 * Turns a kept brief into one self-checking byte string and back. encode() lays down a fixed
 * header, then the three texts end to end, then a checksum of everything before it. decode()
 * accepts a string when its magic, version, sizes and checksum agree, and otherwise returns
 * nothing, without telling which check failed.
 */
#include "platform/KeptBrief.h"

#include <cstdint>
#include <string_view>

namespace tessaril {
namespace {

constexpr std::string_view kMagic = "TSRLBRIF";
constexpr std::uint64_t kVersion = 1;
// Magic at 0, version at 8, document size at 12, document checksum at 20, text sizes at 28, 36 and
// 44: 52 bytes in all. decode() repeats these offsets as plain numbers, so a change of layout must
// be made in both places.
constexpr std::size_t kHeaderSize = 8 + 4 + 8 + 8 + 3 * 8;
constexpr std::size_t kChecksumSize = 8;

void put(std::string& bytes, std::uint64_t value, std::size_t size) {
    for (std::size_t index = 0; index < size; ++index, value >>= 8U) {
        bytes.push_back(static_cast<char>(value & 0xFFU));
    }
}

std::uint64_t get(std::string_view bytes, std::size_t at, std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t index = size; index-- > 0;) {
        // Through unsigned char, or a byte of 0x80 and up could be sign-extended over the higher
        // bits.
        value = (value << 8U) | static_cast<unsigned char>(bytes[at + index]);
    }
    return value;
}

}  // namespace

std::string KeptBrief::encode() const {
    std::string bytes(kMagic);
    put(bytes, kVersion, 4);
    put(bytes, document.size, 8);
    put(bytes, document.checksum, 8);
    for (const std::string* field : {&brief.headline, &brief.byline, &brief.story}) {
        put(bytes, field->size(), 8);
    }
    bytes += brief.headline;
    bytes += brief.byline;
    bytes += brief.story;
    put(bytes, Checksum::of(bytes), kChecksumSize);
    return bytes;
}

std::optional<KeptBrief> KeptBrief::decode(const std::string& bytes) {
    if (bytes.size() < kHeaderSize + kChecksumSize || !bytes.starts_with(kMagic) ||
        get(bytes, 8, 4) != kVersion) {
        return std::nullopt;
    }
    const std::uint64_t headline = get(bytes, 28, 8);
    const std::uint64_t byline = get(bytes, 36, 8);
    const std::uint64_t story = get(bytes, 44, 8);
    // Cannot wrap, as the length was found above to be at least 60.
    const std::uint64_t fields = bytes.size() - kHeaderSize - kChecksumSize;
    // Each size checked alone first, so that no sum of them can wrap.
    if (headline > fields || byline > fields || story > fields ||
        headline + byline + story != fields) {
        return std::nullopt;
    }
    const std::string_view checked(bytes.data(), bytes.size() - kChecksumSize);
    if (get(bytes, checked.size(), kChecksumSize) != Checksum::of(checked)) {
        return std::nullopt;
    }
    KeptBrief kept;
    kept.document = {get(bytes, 12, 8), get(bytes, 20, 8)};
    kept.brief.headline = bytes.substr(kHeaderSize, headline);
    kept.brief.byline = bytes.substr(kHeaderSize + headline, byline);
    kept.brief.story = bytes.substr(kHeaderSize + headline + byline, story);
    return kept;
}

}  // namespace tessaril
