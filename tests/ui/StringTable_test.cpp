/*
 * Looks up the program's strings by their ids and checks the exact texts, mnemonic mark included.
 */
#include "ui/StringTable.h"

#include <gtest/gtest.h>

#include "ui/Resources.h"

namespace tessaril {
namespace {

TEST(StringTable, holdsTheProgramsStrings) {
    EXPECT_EQ(StringTable::load(IDS_ABOUT_ENTRY), "&About Tessaril...");
    EXPECT_EQ(StringTable::load(102), "Failed to open file for writing.");
    EXPECT_EQ(StringTable::load(103), "Open failed");
}

// Ids 100 and 104 lie close to the used ones, and a missing id gives empty text, not an error.
TEST(StringTable, givesAnEmptyTextForAMissingString) {
    EXPECT_EQ(StringTable::load(0), "");
    EXPECT_EQ(StringTable::load(100), "");
    EXPECT_EQ(StringTable::load(104), "");
}

}  // namespace
}  // namespace tessaril
