#include "core/Utf8Check.h"

#include <cstdint>
#include <cstring>

namespace tessaril {
namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080u;

// Documents are mostly ASCII: 32 bytes at a time, then eight, until one is not.
std::size_t asciiRunLength(std::string_view bytes, std::size_t from) {
    constexpr std::size_t kWords = 4;
    std::size_t index = from;
    for (std::uint64_t words[kWords]; index + sizeof words <= bytes.size(); index += sizeof words) {
        std::memcpy(words, bytes.data() + index, sizeof words);
        if (((words[0] | words[1] | words[2] | words[3]) & kHighBits) != 0) {
            break;
        }
    }
    for (std::uint64_t word = 0; index + sizeof word <= bytes.size(); index += sizeof word) {
        std::memcpy(&word, bytes.data() + index, sizeof word);
        if ((word & kHighBits) != 0) {
            break;
        }
    }
    while (index < bytes.size() && static_cast<unsigned char>(bytes[index]) < 0x80) {
        ++index;
    }
    return index - from;
}

}  // namespace

void Utf8Check::add(std::string_view bytes) {
    std::size_t index = 0;
    while (index < bytes.size() && !failed_) {
        if (pending_ == 0) {
            index += asciiRunLength(bytes, index);
            if (index == bytes.size()) {
                break;
            }
            startSequence(static_cast<unsigned char>(bytes[index]));
        } else {
            const auto byte = static_cast<unsigned char>(bytes[index]);
            failed_ = byte < lowest_ || byte > highest_;
            lowest_ = 0x80;
            highest_ = 0xBF;
            --pending_;
        }
        ++index;
    }
}

// The lead bytes of well-formed UTF-8 and what each allows next.
void Utf8Check::startSequence(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) {
        pending_ = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        pending_ = 2;
        lowest_ = lead == 0xE0 ? 0xA0 : 0x80;   // E0 80..9F would be overlong
        highest_ = lead == 0xED ? 0x9F : 0xBF;  // ED A0..BF would be a surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        pending_ = 3;
        lowest_ = lead == 0xF0 ? 0x90 : 0x80;   // F0 80..8F would be overlong
        highest_ = lead == 0xF4 ? 0x8F : 0xBF;  // F4 90.. would be past U+10FFFF
    } else {
        failed_ = true;  // a stray continuation byte, C0, C1 or F5..FF
    }
}

}  // namespace tessaril
