#include "core/Utf8.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace tessaril {
namespace {

// What a byte that starts a character allows after it.
struct LeadByte {
    unsigned char length = 0;  // of its sequence; none for a byte that starts no character
    // The range of the byte after it: narrower than 80..BF after a lead byte
    // that would otherwise allow overlong forms, surrogates or code points
    // past U+10FFFF.
    unsigned char lowest = 0x80;
    unsigned char highest = 0xBF;
};

constexpr std::array<LeadByte, 256> kLeadBytes = [] {
    std::array<LeadByte, 256> leads{};
    for (unsigned lead = 0; lead < 0x80; ++lead) {
        leads[lead].length = 1;
    }
    // 80..BF continue a sequence, C0 and C1 would start overlong forms and
    // F5..FF code points past U+10FFFF: they start nothing.
    for (unsigned lead = 0xC2; lead <= 0xDF; ++lead) {
        leads[lead].length = 2;
    }
    for (unsigned lead = 0xE0; lead <= 0xEF; ++lead) {
        leads[lead].length = 3;
    }
    for (unsigned lead = 0xF0; lead <= 0xF4; ++lead) {
        leads[lead].length = 4;
    }
    leads[0xE0].lowest = 0xA0;   // E0 80..9F would be overlong
    leads[0xED].highest = 0x9F;  // ED A0..BF would be a surrogate
    leads[0xF0].lowest = 0x90;   // F0 80..8F would be overlong
    leads[0xF4].highest = 0x8F;  // F4 90.. would be past U+10FFFF
    return leads;
}();

constexpr std::uint64_t kHighBits = 0x8080808080808080u;

}  // namespace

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

// Never an ASCII byte: those go by in runs.
void Utf8Check::startSequence(unsigned char lead) {
    const LeadByte& sequence = kLeadBytes[lead];
    if (sequence.length == 0) {
        failed_ = true;
        return;
    }
    pending_ = sequence.length - 1;
    lowest_ = sequence.lowest;
    highest_ = sequence.highest;
}

DecodedCharacter decodeUtf8(std::string_view text, std::size_t index) {
    const auto lead = static_cast<unsigned char>(text[index]);
    const LeadByte& sequence = kLeadBytes[lead];
    if (sequence.length <= 1) {
        return {sequence.length == 1 ? lead : kReplacementCharacter, 1};
    }
    // The lead byte's own bits: those after the length's marker bits.
    char32_t codePoint = lead & (0x7Fu >> sequence.length);
    unsigned char lowest = sequence.lowest;
    unsigned char highest = sequence.highest;
    for (std::size_t taken = 1; taken < sequence.length; ++taken) {
        if (index + taken == text.size()) {
            return {kReplacementCharacter, taken};
        }
        const auto byte = static_cast<unsigned char>(text[index + taken]);
        if (byte < lowest || byte > highest) {
            return {kReplacementCharacter, taken};
        }
        codePoint = codePoint << 6 | (byte & 0x3Fu);
        lowest = 0x80;
        highest = 0xBF;
    }
    return {codePoint, sequence.length};
}

}  // namespace tessaril
