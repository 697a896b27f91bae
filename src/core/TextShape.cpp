#include "core/TextShape.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "core/ProcessorFeatures.h"

namespace tessaril {
namespace {

// Thirty-two bytes at a time, compared all at once (the compiler's vector
// types): one instruction each with AVX2, two without. Vectors go by
// reference, so that the two builds of each scan below share one calling
// convention, and each helper is built into both.
using Bytes = unsigned char __attribute__((vector_size(32)));

[[gnu::always_inline]] inline bool any(const Bytes& hits) {
    std::array<std::uint64_t, sizeof(Bytes) / sizeof(std::uint64_t)> words{};
    std::memcpy(words.data(), &hits, sizeof words);
    std::uint64_t all = 0;
    for (const std::uint64_t word : words) {
        all |= word;
    }
    return all != 0;
}

// Adds each "<" in the block at `index` that has `letter` after it, in
// either case (`letter` in lower case, or a byte that case does not change).
// Reads one byte past the block.
[[gnu::always_inline]] inline void addTagStarts(const unsigned char* bytes, std::size_t index,
                                                unsigned char letter, Bytes& starts) {
    Bytes here;
    Bytes next;
    std::memcpy(&here, bytes + index, sizeof here);
    std::memcpy(&next, bytes + index + 1, sizeof next);
    starts |= (here == '<') & ((next | 0x20) == letter);
}

[[gnu::always_inline]] inline void addBlock(const unsigned char* bytes, std::size_t index,
                                            Bytes& all) {
    Bytes block;
    std::memcpy(&block, bytes + index, sizeof block);
    all |= block;
}

bool startsAMetaTag(const unsigned char* bytes, std::size_t index, std::size_t size) {
    return bytes[index] == '<' && (index + 1 == size || (bytes[index + 1] | 0x20U) == 'm');
}

// Four blocks at a time, then one, until both are found, or only a meta
// tag's start for `onlyMeta`; then the last bytes, in a block that may overlap
// the one before. Texts of a block or less, byte by byte.
[[gnu::always_inline]] inline TextShape scanBlocks(std::string_view text, bool onlyMeta) {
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
    const auto found = [&] {
        const Bytes highBits = anyBytes & 0x80;
        return any(metaStarts) && (onlyMeta || any(highBits));
    };
    constexpr std::size_t kGroup = 4 * sizeof(Bytes);
    std::size_t index = 0;
    for (; index + kGroup < text.size(); index += kGroup) {
        for (std::size_t block = index; block < index + kGroup; block += sizeof(Bytes)) {
            addTagStarts(bytes, block, 'm', metaStarts);
            addBlock(bytes, block, anyBytes);
        }
        if (found()) {
            const Bytes highBits = anyBytes & 0x80;
            return {!any(highBits), true};
        }
    }
    for (; index + sizeof(Bytes) < text.size(); index += sizeof(Bytes)) {
        addTagStarts(bytes, index, 'm', metaStarts);
        addBlock(bytes, index, anyBytes);
    }
    // The last block and the byte after it: the text's last byte.
    const std::size_t last = text.size() - 1 - sizeof(Bytes);
    addTagStarts(bytes, last, 'm', metaStarts);
    addBlock(bytes, last, anyBytes);
    addBlock(bytes, last + 1, anyBytes);
    shape.mayHoldAMetaTag = any(metaStarts) || text.back() == '<';
    const Bytes highBits = anyBytes & 0x80;
    shape.ascii = !any(highBits);
    return shape;
}

[[gnu::always_inline]] inline std::size_t findTagStartInBlocks(std::string_view text,
                                                               unsigned char letter) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t index = 0;
    for (; index + sizeof(Bytes) < text.size(); index += sizeof(Bytes)) {
        Bytes starts{};
        addTagStarts(bytes, index, letter, starts);
        if (any(starts)) {
            break;
        }
    }
    for (; index < text.size(); ++index) {
        if (bytes[index] == '<' &&
            (index + 1 == text.size() || (bytes[index + 1] | 0x20U) == letter)) {
            return index;
        }
    }
    return std::string_view::npos;
}

// Each scan is built twice, for processors with AVX2 and for all others.
#if defined(__x86_64__)
__attribute__((target("avx2"))) TextShape scanWithAvx2(std::string_view text, bool onlyMeta) {
    return scanBlocks(text, onlyMeta);
}

__attribute__((target("avx2"))) std::size_t findTagStartWithAvx2(std::string_view text,
                                                                 unsigned char letter) {
    return findTagStartInBlocks(text, letter);
}

const bool kHasAvx2 = tessarilProcessorHasAvx2();
#endif

TextShape scan(std::string_view text, bool onlyMeta) {
#if defined(__x86_64__)
    if (kHasAvx2) {
        return scanWithAvx2(text, onlyMeta);
    }
#endif
    return scanBlocks(text, onlyMeta);
}

}  // namespace

std::size_t findTagStart(std::string_view text, char letter) {
#if defined(__x86_64__)
    if (kHasAvx2) {
        return findTagStartWithAvx2(text, static_cast<unsigned char>(letter));
    }
#endif
    return findTagStartInBlocks(text, static_cast<unsigned char>(letter));
}

TextShape shapeOf(std::string_view text) {
    return scan(text, false);
}

bool mayHoldAMetaTag(std::string_view text) {
    return scan(text, true).mayHoldAMetaTag;
}

}  // namespace tessaril
