#pragma once

#include <string_view>

namespace tessaril {

// Whether a stream of bytes, given in pieces of any size, is well-formed
// UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF, and no
// sequence left unfinished at the end. A sequence may be split across pieces.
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

}  // namespace tessaril
