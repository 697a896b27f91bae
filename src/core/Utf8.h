#pragma once

#include <cstddef>
#include <string_view>

namespace tessaril {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF,
// and no sequence left unfinished. The rules are one table of lead bytes
// (Utf8.cpp), read two ways: checked as a stream, and decoded character by
// character.

// Whether a stream of bytes, given in pieces of any size, is well-formed
// UTF-8. A sequence may be split across pieces.
class Utf8Check {
public:
    void add(std::string_view bytes);

    // Everything added so far, taken as the whole stream.
    [[nodiscard]] bool isValid() const { return !failed_ && pending_ == 0; }

private:
    void startSequence(unsigned char lead);

    int pending_ = 0;  // continuation bytes still to come
    // The range that the next continuation byte must fall in: narrower than
    // 80..BF just after a lead byte that would otherwise allow overlong forms,
    // surrogates or code points past U+10FFFF.
    unsigned char lowest_ = 0x80;
    unsigned char highest_ = 0xBF;
    bool failed_ = false;
};

// How many bytes from `from` on are ASCII, before the first that is not or
// the end.
[[nodiscard]] std::size_t asciiRunLength(std::string_view bytes, std::size_t from);

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

struct DecodedCharacter {
    char32_t codePoint;  // kReplacementCharacter where the bytes are not UTF-8
    std::size_t length;  // bytes taken, at least one
};

// The character that starts at `index` (< text.size()). Bytes that are not
// well-formed UTF-8 read as U+FFFD: one for each byte that starts no sequence,
// and one for the start of a sequence that is cut short, up to the byte that
// breaks it, which then starts the next character.
[[nodiscard]] DecodedCharacter decodeUtf8(std::string_view text, std::size_t index);

}  // namespace tessaril
