/*
 * Checks the byte form in which a brief is kept: encode writes it, and decode gives either the
 * whole brief or nothing. Decoded texts point into the encoded bytes, so the tests keep those
 * bytes in a named string while they look at the result. Older versions must stay readable, one
 * checked with bytes built by hand and one with encode itself. The damage cases start from a good
 * encoding and spoil it.
 */
#include "store/KeptBrief.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tessaril {
namespace {

KeptBrief aKeptBrief() {
    return {{"Harbour reopens", "By Ann", "It opened.\r\n\r\nAt last."},
            {4096, 0xC1C2C3C4C5C6C7C8ULL},
            "042"};
}

// Compares the texts by content, so a decoded brief can equal one whose texts lie elsewhere in
// memory.
bool same(const KeptBrief& a, const KeptBrief& b) {
    return a.brief.headline == b.brief.headline && a.brief.byline == b.brief.byline &&
           a.brief.story == b.brief.story && a.document == b.document &&
           a.briefNumber == b.briefNumber;
}

// Appends the low `size` bytes of the value, lowest first: put(bytes, 1, 4) adds 01 00 00 00.
void put(std::string& bytes, std::uint64_t value, std::size_t size) {
    for (std::size_t index = 0; index < size; ++index, value >>= 8U) {
        bytes.push_back(static_cast<char>(value & 0xFFU));
    }
}

TEST(KeptBrief, readsBackWhatItWroteWithEveryByteOfTheFields) {
    KeptBrief kept = aKeptBrief();
    // The length 3 is needed: built from the literal alone, the added string would end at its
    // leading NUL and be empty.
    const std::string story = std::string(kept.brief.story) + std::string("\0\xFF<", 3);
    // The field only refers to the text, so the local string has to outlive its use in kept.
    kept.brief.story = story;
    const std::string bytes = kept.encode();
    const std::optional<KeptBrief> read = KeptBrief::decode(bytes);
    ASSERT_TRUE(read);
    EXPECT_TRUE(same(*read, kept));
    // Read where it stands in the bytes, not copied.
    EXPECT_GE(read->brief.story.data(), bytes.data());
    EXPECT_LE(read->brief.story.data() + read->brief.story.size(), bytes.data() + bytes.size());
}

// What the release before kept: no brief number.
TEST(KeptBrief, readsAVersionOneKeptBriefWithoutItsNumber) {
    const KeptBrief kept = aKeptBrief();
    // Eight bytes of mark, four of version and five numbers of eight bytes make a header of 52.
    // The three texts follow with nothing between them, so only the sizes tell where each ends.
    std::string bytes = "TSRLBRIF";
    put(bytes, 1, 4);
    put(bytes, kept.document.size, 8);
    put(bytes, kept.document.checksum, 8);
    put(bytes, kept.brief.headline.size(), 8);
    put(bytes, kept.brief.byline.size(), 8);
    put(bytes, kept.brief.story.size(), 8);
    bytes.append(kept.brief.headline).append(kept.brief.byline).append(kept.brief.story);
    // The checksum is worked out before put appends it, so it covers the bytes ahead of it and not
    // itself.
    put(bytes, Checksum::of(bytes), 8);

    const std::optional<KeptBrief> read = KeptBrief::decode(bytes);
    ASSERT_TRUE(read);
    KeptBrief withoutNumber = kept;
    withoutNumber.briefNumber = {};
    // The bytes above name no checksum function, so decode has to supply the one that goes with
    // version 1.
    withoutNumber.document.function = ChecksumFunction::FourLane;
    EXPECT_TRUE(same(*read, withoutNumber));
}

// Version 2 is proven with the four-lane checksum, and so is the document it
// names: it goes with a record of version 1.
TEST(KeptBrief, readsAVersionTwoKeptBriefWithItsFunction) {
    KeptBrief kept = aKeptBrief();
    // This choice is what makes encode write version 2 instead of the latest.
    kept.document.function = ChecksumFunction::FourLane;
    const std::string bytes = kept.encode();
    // The version follows the eight-byte mark, lowest byte first, so byte 8 holds its value.
    EXPECT_EQ(bytes[8], 2);
    const std::optional<KeptBrief> read = KeptBrief::decode(bytes);
    ASSERT_TRUE(read);
    EXPECT_TRUE(same(*read, kept));
    const std::string latest = aKeptBrief().encode();
    EXPECT_EQ(KeptBrief::decode(latest)->document.function, ChecksumFunction::Xxh3);
}

TEST(KeptBrief, readsBackAnEmptyBrief) {
    const KeptBrief kept{{}, {0, 1}, {}};
    const std::string bytes = kept.encode();
    const std::optional<KeptBrief> read = KeptBrief::decode(bytes);
    ASSERT_TRUE(read);
    EXPECT_TRUE(same(*read, kept));
}

TEST(KeptBrief, isNoKeptBriefWithAnyByteChanged) {
    const std::string bytes = aKeptBrief().encode();
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        std::string changed = bytes;
        // XOR with 0x10 flips one bit, so the byte differs whatever it held. The loop covers the
        // mark, version, sizes, texts and checksum alike.
        changed[index] = static_cast<char>(changed[index] ^ 0x10);
        EXPECT_FALSE(KeptBrief::decode(changed)) << "byte " << index;
    }
}

// `make` takes a good encoding and returns the spoiled one. `name` becomes part of the test's
// name, where GoogleTest wants letters and digits, and no two alike.
struct Damage {
    const char* name;
    std::function<std::string(const std::string&)> make;
};

const std::vector<Damage> kDamages = {
    {"empty", [](const std::string&) { return std::string(); }},
    {"cutShort", [](const std::string& bytes) { return bytes.substr(0, bytes.size() - 1); }},
    {"headerOnly", [](const std::string& bytes) { return bytes.substr(0, 60); }},
    {"headerOfVersionOne", [](const std::string& bytes) { return bytes.substr(0, 52); }},
    {"oneByteMore", [](const std::string& bytes) { return bytes + "x"; }},
    {"aSideFileRecord", [](const std::string& bytes) { return "TSRLSIDE" + bytes.substr(8); }},
    {"aLaterVersion",
     [](const std::string& original) {
         std::string bytes = original;
         bytes[8] = 4;
         return bytes;
     }},
    {"sizesThatWrapAround",
     [](const std::string& original) {
         std::string bytes = original;
         // Headline and byline sizes whose sum wraps to the real one.
         for (std::size_t at = 28; at < 44; ++at) {
             // Offset 28 is 8 + 4 + 8 + 8: mark, version, document size and checksum. Both sizes
             // become 2^64 - 1, so a bounds check that adds one to a nonzero offset wraps past
             // zero.
             bytes[at] = static_cast<char>(0xFF);
         }
         return bytes;
     }},
};

class KeptBriefDamage : public testing::TestWithParam<Damage> {};

TEST_P(KeptBriefDamage, isNoKeptBrief) {
    const std::string damaged = GetParam().make(aKeptBrief().encode());
    EXPECT_FALSE(KeptBrief::decode(damaged));
}

INSTANTIATE_TEST_SUITE_P(Damages, KeptBriefDamage, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& row) {
                             return std::string(row.param.name);
                         });

}  // namespace
}  // namespace tessaril
