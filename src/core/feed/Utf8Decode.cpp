#include "core/feed/Utf8Decode.h"

namespace tessaril {
namespace {

struct LeadByte {
    std::size_t continuations = 0;  // none for a byte that starts no sequence
    char32_t bits = 0;
    // The range of the first continuation byte: narrower than 80..BF after a
    // lead byte that would otherwise allow overlong forms, surrogates or code
    // points past U+10FFFF.
    unsigned char lowest = 0x80;
    unsigned char highest = 0xBF;
};

LeadByte readLead(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) {
        return {1, lead & 0x1Fu};
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return {2, lead & 0x0Fu, static_cast<unsigned char>(lead == 0xE0 ? 0xA0 : 0x80),
                static_cast<unsigned char>(lead == 0xED ? 0x9F : 0xBF)};
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return {3, lead & 0x07u, static_cast<unsigned char>(lead == 0xF0 ? 0x90 : 0x80),
                static_cast<unsigned char>(lead == 0xF4 ? 0x8F : 0xBF)};
    }
    return {};  // a continuation byte, C0, C1 or F5..FF
}

}  // namespace

DecodedCharacter decodeUtf8(std::string_view text, std::size_t index) {
    const auto lead = static_cast<unsigned char>(text[index]);
    if (lead < 0x80) {
        return {lead, 1};
    }
    LeadByte sequence = readLead(lead);
    if (sequence.continuations == 0) {
        return {kReplacementCharacter, 1};
    }
    char32_t codePoint = sequence.bits;
    for (std::size_t taken = 1; taken <= sequence.continuations; ++taken) {
        if (index + taken == text.size()) {
            return {kReplacementCharacter, taken};
        }
        const auto byte = static_cast<unsigned char>(text[index + taken]);
        if (byte < sequence.lowest || byte > sequence.highest) {
            return {kReplacementCharacter, taken};
        }
        codePoint = codePoint << 6 | (byte & 0x3Fu);
        sequence.lowest = 0x80;
        sequence.highest = 0xBF;
    }
    return {codePoint, sequence.continuations + 1};
}

}  // namespace tessaril
