#include "core/TextShape.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace tessaril {
namespace {

// Sixteen bytes at a time, compared all at once (the compiler's vector types).
using Bytes = unsigned char __attribute__((vector_size(16)));

bool any(Bytes hits) {
    std::array<std::uint64_t, 2> halves{};
    std::memcpy(halves.data(), &hits, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

// The "<" of a meta tag's start in the block at `index`: a "<" with an "m"
// or "M" after it. Reads one byte past the block.
Bytes metaStartsAt(const unsigned char* bytes, std::size_t index) {
    Bytes here;
    Bytes next;
    std::memcpy(&here, bytes + index, sizeof here);
    std::memcpy(&next, bytes + index + 1, sizeof next);
    return (here == '<') & ((next | 0x20) == 'm');
}

Bytes blockAt(const unsigned char* bytes, std::size_t index) {
    Bytes block;
    std::memcpy(&block, bytes + index, sizeof block);
    return block;
}

bool startsAMetaTag(const unsigned char* bytes, std::size_t index, std::size_t size) {
    return bytes[index] == '<' && (index + 1 == size || (bytes[index + 1] | 0x20U) == 'm');
}

// Four blocks at a time, then one, until both are found, or only a meta
// tag's start for `onlyMeta`; then the last bytes, in a block that may overlap
// the one before. Texts of a block or less, byte by byte.
TextShape scan(std::string_view text, bool onlyMeta) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    TextShape shape;
    if (text.size() <= sizeof(Bytes)) {
        for (std::size_t index = 0; index < text.size(); ++index) {
            shape.mayHoldAMetaTag =
                shape.mayHoldAMetaTag || startsAMetaTag(bytes, index, text.size());
            shape.ascii = shape.ascii && bytes[index] < 0x80;
        }
        return shape;
    }
    Bytes metaStarts{};
    Bytes anyBytes{};  // every byte's bits, or-ed: the high bit tells
    const auto found = [&] { return any(metaStarts) && (onlyMeta || any(anyBytes & 0x80)); };
    constexpr std::size_t kGroup = 4 * sizeof(Bytes);
    std::size_t index = 0;
    for (; index + kGroup < text.size(); index += kGroup) {
        for (std::size_t block = index; block < index + kGroup; block += sizeof(Bytes)) {
            metaStarts |= metaStartsAt(bytes, block);
            anyBytes |= blockAt(bytes, block);
        }
        if (found()) {
            return {!any(anyBytes & 0x80), true};
        }
    }
    for (; index + sizeof(Bytes) < text.size(); index += sizeof(Bytes)) {
        metaStarts |= metaStartsAt(bytes, index);
        anyBytes |= blockAt(bytes, index);
    }
    // The last block and the byte after it: the text's last byte.
    const std::size_t last = text.size() - 1 - sizeof(Bytes);
    metaStarts |= metaStartsAt(bytes, last);
    anyBytes |= blockAt(bytes, last) | blockAt(bytes, last + 1);
    shape.mayHoldAMetaTag = any(metaStarts) || text.back() == '<';
    shape.ascii = !any(anyBytes & 0x80);
    return shape;
}

}  // namespace

TextShape shapeOf(std::string_view text) {
    return scan(text, false);
}

bool mayHoldAMetaTag(std::string_view text) {
    return scan(text, true).mayHoldAMetaTag;
}

}  // namespace tessaril
