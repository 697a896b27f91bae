#include "store/SideFileRecord.h"

#include <gtest/gtest.h>

#include <string>

namespace tessaril {
namespace {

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

TEST(SideFileRecord, isNoRecordWithAnyByteChanged) {
    const std::string bytes = encoded(aRecord());
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        std::string changed = bytes;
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
    EXPECT_FALSE(SideFileRecord::decode(encoded(unknown)));
}

TEST(SideFileRecord, isForItsOwnFileOnly) {
    const SideFileRecord record = aRecord();
    EXPECT_TRUE(record.isFor(static_cast<dev_t>(record.device), static_cast<ino_t>(record.inode)));
    EXPECT_FALSE(
        record.isFor(static_cast<dev_t>(record.device), static_cast<ino_t>(record.inode + 1)));
    EXPECT_FALSE(
        record.isFor(static_cast<dev_t>(record.device + 1), static_cast<ino_t>(record.inode)));
}

}  // namespace
}  // namespace tessaril
