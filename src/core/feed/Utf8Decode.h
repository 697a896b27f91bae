#pragma once

#include <cstddef>
#include <string_view>

namespace tessaril {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

struct DecodedCharacter {
    char32_t codePoint;  // kReplacementCharacter where the bytes are not UTF-8
    std::size_t length;  // bytes taken, at least one
};

// The character that starts at `index` (< text.size()). Bytes that are not
// well-formed UTF-8 (overlong forms, surrogates, code points past U+10FFFF,
// stray or unfinished sequences) read as U+FFFD: one for each byte that starts
// no sequence, and one for the start of a sequence that is cut short, up to the
// byte that breaks it, which then starts the next character.
[[nodiscard]] DecodedCharacter decodeUtf8(std::string_view text, std::size_t index);

}  // namespace tessaril
