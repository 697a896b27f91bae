#include "core/Utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/CaseName.h"

namespace tessaril {
namespace {

struct BytesCase {
    const char* name;
    std::string bytes;
    bool valid;
};

void PrintTo(const BytesCase& row, std::ostream* out) {
    *out << row.name;
}

// Gives the text as a single piece to a new check, the plain case beside the two tests that split
// it.
bool checkedWhole(std::string_view bytes) {
    Utf8Check check;
    check.add(bytes);
    return check.isValid();
}

class Utf8Bytes : public testing::TestWithParam<BytesCase> {};

TEST_P(Utf8Bytes, areJudgedAsAWhole) {
    EXPECT_EQ(checkedWhole(GetParam().bytes), GetParam().valid);
}

TEST_P(Utf8Bytes, areJudgedTheSameWhereverTheyAreSplit) {
    const std::string& bytes = GetParam().bytes;
    // Both ends are included, so an empty piece comes first once and last once. A cut inside
    // "\xC3\xA9" leaves the check waiting for a continuation byte between the two calls.
    for (std::size_t split = 0; split <= bytes.size(); ++split) {
        Utf8Check check;
        check.add(std::string_view(bytes).substr(0, split));
        check.add(std::string_view(bytes).substr(split));
        EXPECT_EQ(check.isValid(), GetParam().valid) << "split after " << split << " bytes";
    }
}

TEST_P(Utf8Bytes, areJudgedTheSameByteByByte) {
    Utf8Check check;
    for (const char byte : GetParam().bytes) {
        check.add(std::string_view(&byte, 1));
    }
    // Asked after the last byte, since a text may be unfinished halfway and still turn out
    // well-formed.
    EXPECT_EQ(check.isValid(), GetParam().valid);
}

// The decoder reads the same rules: it gives U+FFFD for bytes that are not
// UTF-8 exactly where the check finds them ill-formed.
TEST_P(Utf8Bytes, decodeWithoutAStandInExactlyWhenWellFormed) {
    const std::string& bytes = GetParam().bytes;
    bool standsIn = false;
    // The step is the length the decoder reports, so that must be at least 1 even for a broken
    // byte, or the loop would not end.
    for (std::size_t index = 0; index < bytes.size();) {
        const DecodedCharacter character = decodeUtf8(bytes, index);
        standsIn = standsIn || (character.codePoint == kReplacementCharacter &&
                                bytes.substr(index, character.length) != "\xEF\xBF\xBD");
        index += character.length;
    }
    EXPECT_EQ(standsIn, !GetParam().valid);
}

// The rows marked false lie at the edges of the rules. C0 AF would give 0x2F, which belongs in one
// byte, ED A0 80 would give 0xD800, the first surrogate, and F4 90 80 80 would give 0x110000, one
// past the highest code point.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8Bytes,
    testing::Values(
        BytesCase{"empty", "", true}, BytesCase{"ascii", "plain text", true},
        BytesCase{"nulIsACharacter", std::string("a\0b", 3), true},
        BytesCase{"twoBytes", "Caf\xC3\xA9", true}, BytesCase{"threeBytes", "\xE2\x82\xAC 5", true},
        BytesCase{"fourBytes", "\xF0\x9F\x8E\x89", true},
        BytesCase{"mixedNewsCopy",
                  "Caf\xC3\xA9 owner\xE2\x80\x99s \xE2\x80\x9Cquotes\xE2\x80\x9D \xE6\x9D\xB1",
                  true},
        BytesCase{"lowestOfEachLength", "\xC2\x80\xE0\xA0\x80\xF0\x90\x80\x80", true},
        BytesCase{"highestCodePoint", "\xF4\x8F\xBF\xBF", true},
        BytesCase{"aroundTheSurrogates", "\xED\x9F\xBF\xEE\x80\x80", true},
        BytesCase{"multiByteAfterALongAsciiRun",
                  std::string(15, 'a') + "\xC3\xA9" + std::string(9, 'b'), true},
        BytesCase{"overlongTwoBytesC0", "\xC0\xAF", false},
        BytesCase{"overlongTwoBytesC1", "\xC1\xBF", false},
        BytesCase{"overlongThreeBytes", "\xE0\x9F\xBF", false},
        BytesCase{"overlongFourBytes", "\xF0\x8F\xBF\xBF", false},
        BytesCase{"firstSurrogate", "\xED\xA0\x80", false},
        BytesCase{"lastSurrogate", "\xED\xBF\xBF", false},
        BytesCase{"pastHighestCodePoint", "\xF4\x90\x80\x80", false},
        BytesCase{"leadByteF5", "\xF5\x80\x80\x80", false}, BytesCase{"byteFF", "\xFF", false},
        BytesCase{"strayContinuation", "a\x80z", false},
        BytesCase{"continuationPastTheSequence", "\xC3\xA9\xA9", false},
        BytesCase{"unfinishedAtTheEnd", "\xE2\x82", false},
        BytesCase{"unfinishedBeforeAscii", "\xE2\x82z", false},
        BytesCase{"latin1AfterALongAsciiRun",
                  std::string(20, 'a') + "Caf\xE9" + std::string(20, 'b'), false},
        BytesCase{"replacementCharacterItself", "\xEF\xBF\xBD", true}),
    test::caseName);

// Each character as its code point and the bytes it took.
using Characters = std::vector<std::pair<std::uint32_t, std::size_t>>;

// A row holds the input and the whole sequence of characters that decoding it must give.
struct DecodeCase {
    const char* name;
    std::string bytes;
    Characters characters;
};

void PrintTo(const DecodeCase& row, std::ostream* out) {
    *out << row.name;
}

Characters decoded(std::string_view bytes) {
    Characters characters;
    for (std::size_t index = 0; index < bytes.size();) {
        const DecodedCharacter character = decodeUtf8(bytes, index);
        characters.emplace_back(character.codePoint, character.length);
        index += character.length;
    }
    return characters;
}

class Utf8Decode : public testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decode, givesEachCharacterAndTheBytesItTook) {
    EXPECT_EQ(decoded(GetParam().bytes), GetParam().characters);
}

// A short name to keep the rows of the tables readable.
constexpr std::uint32_t kR = kReplacementCharacter;

// The code points follow from the payload bits: for E2 82 AC they are 0x2000 + 0x80 + 0x2C =
// 0x20AC. The rows for the lowest and highest of each length stand on both sides of the steps from
// 0x7F to 0x80, 0x7FF to 0x800 and 0xFFFF to 0x10000.
INSTANTIATE_TEST_SUITE_P(
    WellFormed, Utf8Decode,
    testing::Values(
        DecodeCase{"ascii", "a~", {{'a', 1}, {'~', 1}}},
        DecodeCase{"nul", std::string(1, '\0'), {{0, 1}}},
        DecodeCase{"twoBytes", "\xC3\xA9", {{0xE9, 2}}},
        DecodeCase{"threeBytes", "\xE2\x82\xAC", {{0x20AC, 3}}},
        DecodeCase{"fourBytes", "\xF0\x9F\x8E\x89", {{0x1F389, 4}}},
        DecodeCase{"lowestOfEachLength",
                   "\xC2\x80\xE0\xA0\x80\xF0\x90\x80\x80",
                   {{0x80, 2}, {0x800, 3}, {0x10000, 4}}},
        DecodeCase{"highestOfEachLength",
                   "\x7F\xDF\xBF\xEF\xBF\xBF\xF4\x8F\xBF\xBF",
                   {{0x7F, 1}, {0x7FF, 2}, {0xFFFF, 3}, {0x10FFFF, 4}}},
        DecodeCase{"aroundTheSurrogates", "\xED\x9F\xBF\xEE\x80\x80", {{0xD7FF, 3}, {0xE000, 3}}},
        DecodeCase{"replacementCharacterItself", "\xEF\xBF\xBD", {{kR, 3}}}),
    test::caseName);

// One U+FFFD for each byte that starts no sequence, and one for a sequence cut
// short, up to the byte that breaks it.
INSTANTIATE_TEST_SUITE_P(
    IllFormed, Utf8Decode,
    testing::Values(
        DecodeCase{"latin1", "Caf\xE9!", {{'C', 1}, {'a', 1}, {'f', 1}, {kR, 1}, {'!', 1}}},
        DecodeCase{"overlongTwoBytes", "\xC0\xAF", {{kR, 1}, {kR, 1}}},
        DecodeCase{"overlongC1", "\xC1\xBF", {{kR, 1}, {kR, 1}}},
        DecodeCase{"overlongThreeBytes", "\xE0\x80\xAF", {{kR, 1}, {kR, 1}, {kR, 1}}},
        DecodeCase{"overlongFourBytes", "\xF0\x80\x80\xAF", {{kR, 1}, {kR, 1}, {kR, 1}, {kR, 1}}},
        DecodeCase{"surrogate", "\xED\xA0\x80", {{kR, 1}, {kR, 1}, {kR, 1}}},
        DecodeCase{"lastSurrogate", "\xED\xBF\xBF", {{kR, 1}, {kR, 1}, {kR, 1}}},
        DecodeCase{
            "pastHighestCodePoint", "\xF4\x90\x80\x80", {{kR, 1}, {kR, 1}, {kR, 1}, {kR, 1}}},
        DecodeCase{"leadByteF5", "\xF5\x80", {{kR, 1}, {kR, 1}}},
        DecodeCase{"byteFF", "\xFF", {{kR, 1}}},
        DecodeCase{"strayContinuation", "a\x80z", {{'a', 1}, {kR, 1}, {'z', 1}}},
        DecodeCase{"continuationPastTheSequence", "\xC3\xA9\xA9", {{0xE9, 2}, {kR, 1}}},
        DecodeCase{"unfinishedAtTheEnd", "\xE2\x82", {{kR, 2}}},
        DecodeCase{"unfinishedFourBytesAtTheEnd", "\xF0\x9F\x93", {{kR, 3}}},
        DecodeCase{"unfinishedBeforeAscii", "\xE2\x82z", {{kR, 2}, {'z', 1}}},
        DecodeCase{"unfinishedBeforeALeadByte", "\xE2\xC3\xA9", {{kR, 1}, {0xE9, 2}}}),
    test::caseName);

}  // namespace
}  // namespace tessaril
