#include "core/CarriedLines.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "core/ProcessorFeatures.h"

namespace tessaril {
namespace {

bool isWhiteSpace(char byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r' || byte == '\f';
}

// The line feed that ends the line at `from`, and whether the line's bytes
// were copied to `to` on the way (with up to kJoinSlack bytes past them): only
// a line of at most kLongestJoined bytes is. There is a line feed before
// `end`. Sixty-four bytes at a time with AVX2, thirty-two with SSE2 (on every
// x86-64), where the processor tells at once which of them are line feeds: on
// a page of short lines an Add's work is mostly these steps, so the fewer the
// better. Else, and for what is left, the C library's search.
struct LineFeed {
    const char* at;
    bool copied;
};

// The rest of a line found with the C library's search, and copied if it is
// short enough.
LineFeed copyRestToLineFeed(const char* lineStart, const char* from, const char* end, char* to) {
    const auto* lineFeed =
        static_cast<const char*>(std::memchr(from, '\n', static_cast<std::size_t>(end - from)));
    if (lineFeed - lineStart > static_cast<std::ptrdiff_t>(kLongestJoined)) {
        return {lineFeed, false};
    }
    std::memcpy(to, from, static_cast<std::size_t>(lineFeed - from));
    return {lineFeed, true};
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) LineFeed copyToLineFeedWithAvx2(const char* from, const char* end,
                                                                char* to) {
    const char* const lineStart = from;
    const __m256i lineFeeds = _mm256_set1_epi8('\n');
    for (; end - from >= 64 && from - lineStart < static_cast<std::ptrdiff_t>(kLongestJoined);
         from += 64, to += 64) {
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + 32));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), low);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + 32), high);
        const std::uint64_t found =
            static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, lineFeeds))) |
            std::uint64_t{static_cast<std::uint32_t>(
                _mm256_movemask_epi8(_mm256_cmpeq_epi8(high, lineFeeds)))}
                << 32U;
        if (found != 0) {
            return {from + std::countr_zero(found), true};
        }
    }
    return copyRestToLineFeed(lineStart, from, end, to);
}

const bool kHasAvx2 = tessarilProcessorHasAvx2();
#endif

LineFeed copyToLineFeed(const char* from, const char* end, char* to) {
#if defined(__x86_64__)
    if (kHasAvx2) {
        return copyToLineFeedWithAvx2(from, end, to);
    }
#endif
    const char* const lineStart = from;
#if defined(__SSE2__)
    const __m128i lineFeeds = _mm_set1_epi8('\n');
    for (; end - from >= 32 && from - lineStart < static_cast<std::ptrdiff_t>(kLongestJoined);
         from += 32, to += 32) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 16), high);
        const auto found =
            static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, lineFeeds))) |
            static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(high, lineFeeds))) << 16U;
        if (found != 0) {
            return {from + std::countr_zero(found), true};
        }
    }
#endif
    return copyRestToLineFeed(lineStart, from, end, to);
}

}  // namespace

// Carried lines run together, which must not run two words or a tag and a
// word into one: the line end stays between bytes that are neither white
// space nor a tag's ">" before the next tag's "<". Lines that the program
// wrote are tags or end in white space, and keep their bytes.
bool runTogether(char lastByte, char nextByte) {
    return isWhiteSpace(lastByte) || isWhiteSpace(nextByte) || (lastByte == '>' && nextByte == '<');
}

bool isPlainlyCarriedOver(std::string_view line) {
    if (line.empty() || isWhiteSpace(line.front())) {
        return false;
    }
    if (line.front() != '<') {
        return true;
    }
    if (line.size() < 2) {
        return false;
    }
    switch (line[1]) {
        case '!':
        case '/':
        case 'l':
        case 'b':
        case 'm':
            return false;
        default:
            return true;
    }
}

JoinedLines joinPlainLines(WholeLines lines, Join& join, std::span<char> out) {
    const char* const start = lines.bytes.data();
    const char* const end = start + lines.bytes.size();
    JoinedLines joined;
    for (const char* line = start; line < end;) {
        if (joined.written + kLongestJoined + kJoinSlack > out.size()) {
            joined.stop = JoinedLines::Stop::Full;
            break;
        }
        // Copied before it is looked at: a line that does not go is not
        // counted as written.
        const LineFeed lineFeed = copyToLineFeed(line, end, out.data() + joined.written);
        std::string_view text(line, static_cast<std::size_t>(lineFeed.at - line));
        if (lines.crLfEnds && text.ends_with('\r')) {
            text.remove_suffix(1);
        }
        if (!isPlainlyCarriedOver(text)) {
            joined.stop = JoinedLines::Stop::NotPlain;
            break;
        }
        if (join.runningOn && !runTogether(join.lastByte, text.front())) {
            joined.stop = JoinedLines::Stop::LineEndStays;
            break;
        }
        if (!lineFeed.copied) {
            joined.stop = JoinedLines::Stop::LongLine;
            joined.longLine = text;
            joined.longLineTaken = static_cast<std::size_t>(lineFeed.at + 1 - line);
            join = {true, text.back()};
            break;
        }
        joined.written += text.size();
        join = {true, text.back()};
        line = lineFeed.at + 1;
        joined.taken = static_cast<std::size_t>(line - start);
    }
    return joined;
}

}  // namespace tessaril
