/*
 * Checks the byte form of a side file record through a round trip: a sample record is encoded, the
 * bytes are decoded, and the two records are compared. Other tests alter the bytes or build them
 * by hand, so that decoding is also held to a fixed layout and not merely to what encoding happens
 * to produce. Bytes that are no valid record come back as an empty optional, while a record that
 * cannot be written makes encoding throw.
 */
#include "store/SideFileRecord.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "posix/Checksum.h"
#include "store/LittleEndian.h"

namespace tessaril {
namespace {

// Each byte within a number differs from its neighbours, and no two numbers are alike, so swapped
// fields or a wrong byte order show up in a comparison. The kind and both checksum functions keep
// their defaults.
SideFileRecord aRecord() {
    SideFileRecord record;
    record.device = 0x0102030405060708ULL;
    record.inode = 0x1112131415161718ULL;
    record.before = {12345, 0xA1A2A3A4A5A6A7A8ULL};
    record.after = {67890, 0xB1B2B3B4B5B6B7B8ULL};
    return record;
}

std::string encoded(const SideFileRecord& record) {
    const auto bytes = record.encode();
    return {bytes.begin(), bytes.end()};
}

TEST(SideFileRecord, readsBackWhatItWrote) {
    const std::optional<SideFileRecord> read = SideFileRecord::decode(encoded(aRecord()));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, aRecord());
}

// Records of version 1 prove their files with the four-lane checksum; a
// record written now, version 2, with XXH3. Each is read back with its own.
TEST(SideFileRecord, readsBackEachVersionWithItsOwnChecksumFunction) {
    for (const auto& [function, version] :
         {std::pair{ChecksumFunction::FourLane, 1U}, std::pair{ChecksumFunction::Xxh3, 2U}}) {
        SideFileRecord record = aRecord();
        record.before.function = function;
        record.after.function = function;
        const std::string bytes = encoded(record);
        // The version stands in four bytes right after the eight-byte mark. The checksum function
        // alone decides it: FourLane gives 1 and Xxh3 gives 2.
        EXPECT_EQ(readLittleEndian(bytes, 8, 4), version);
        const std::optional<SideFileRecord> read = SideFileRecord::decode(bytes);
        ASSERT_TRUE(read) << version;
        EXPECT_EQ(*read, record) << version;
    }
}

// As the release before wrote it, byte by byte.
TEST(SideFileRecord, readsARecordOfTheReleaseBefore) {
    std::string bytes = "TSRLSIDE";
    for (const auto& [value, size] : std::initializer_list<std::pair<std::uint64_t, std::size_t>>{
             {1, 4}, {2, 4}, {7, 8}, {8, 8}, {100, 8}, {0xAB, 8}, {200, 8}, {0xCD, 8}}) {
        appendLittleEndian(bytes, value, size);
    }
    // The checksum is taken before its own eight bytes are appended, so it covers the 8 + 4 + 4 +
    // 6 * 8 = 64 bytes so far and the record ends up 72 bytes long.
    appendLittleEndian(bytes, Checksum::of(bytes), 8);
    const std::optional<SideFileRecord> read = SideFileRecord::decode(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->kind, SideFileRecord::Kind::Undo);
    EXPECT_EQ(read->before, (SizeAndChecksum{100, 0xAB, ChecksumFunction::FourLane}));
    EXPECT_EQ(read->after, (SizeAndChecksum{200, 0xCD, ChecksumFunction::FourLane}));
}

TEST(SideFileRecord, provesBothFilesWithOneFunction) {
    SideFileRecord record = aRecord();
    // Only one side is changed. The other keeps its default, so the two disagree, and a single
    // version number could not tell a reader both functions.
    record.before.function = ChecksumFunction::FourLane;
    EXPECT_THROW((void)record.encode(), std::logic_error);
}

TEST(SideFileRecord, isNoRecordWithAnyByteChanged) {
    const std::string bytes = encoded(aRecord());
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        std::string changed = bytes;
        // Flipping one bit always gives a different byte, so no round of the loop tests an
        // unchanged record.
        changed[index] = static_cast<char>(changed[index] ^ 0x10);
        EXPECT_FALSE(SideFileRecord::decode(changed)) << "byte " << index;
    }
}

TEST(SideFileRecord, isNoRecordCutShortOrRunOn) {
    const std::string bytes = encoded(aRecord());
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        EXPECT_FALSE(SideFileRecord::decode(bytes.substr(0, length))) << length;
    }
    EXPECT_FALSE(SideFileRecord::decode(bytes + '\0'));
}

TEST(SideFileRecord, keepsItsKindAndKnowsNoOther) {
    SideFileRecord undo = aRecord();
    undo.kind = SideFileRecord::Kind::Undo;
    const std::optional<SideFileRecord> read = SideFileRecord::decode(encoded(undo));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->kind, SideFileRecord::Kind::Undo);
    EXPECT_EQ(*read, undo);

    SideFileRecord unknown = aRecord();
    unknown.kind = static_cast<SideFileRecord::Kind>(3);
    // The unknown kind is encoded without complaint and under a matching checksum, so it is the
    // kind itself that decoding turns down.
    EXPECT_FALSE(SideFileRecord::decode(encoded(unknown)));
}

TEST(SideFileRecord, isForItsOwnFileOnly) {
    const SideFileRecord record = aRecord();
    EXPECT_TRUE(record.isFor(static_cast<dev_t>(record.device), static_cast<ino_t>(record.inode)));
    // One number is off by one at a time, so a match on the inode or the device alone is not
    // enough.
    EXPECT_FALSE(
        record.isFor(static_cast<dev_t>(record.device), static_cast<ino_t>(record.inode + 1)));
    EXPECT_FALSE(
        record.isFor(static_cast<dev_t>(record.device + 1), static_cast<ino_t>(record.inode)));
}

}  // namespace
}  // namespace tessaril
