/*
 * Checks the user's own word list: where it lies, how words are added and how they are read back.
 * The tests pass the list's path to add and read themselves, in a temporary folder, and just the
 * first asks for the real location, with XDG_DATA_HOME set for it. A missing list is an empty one,
 * while a list that is there but unreadable throws.
 */
#include "app/common/PersonalWords.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <vector>

#include "posix/SystemCalls.h"
#include "support/FailingSystemCalls.h"
#include "support/Files.h"
#include "support/ScopedVariable.h"
#include "support/TemporaryFolder.h"

namespace tessaril {
namespace {

// The mask drops the file type and keeps the permission bits.
mode_t modeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

TEST(PersonalWords, isTheWordsFileInTheDataFolder) {
    const test::ScopedVariable data("XDG_DATA_HOME", "/srv/ann/data");
    EXPECT_EQ(PersonalWords::path(), "/srv/ann/data/tessaril/words");
}

TEST(PersonalWords, areNoneWithoutAFile) {
    const test::TemporaryFolder folder;
    EXPECT_EQ(PersonalWords::read(folder.file("data/tessaril/words")), std::vector<std::string>());
}

TEST(PersonalWords, keepEachAddedWordOnALineAfterThoseBefore) {
    const test::TemporaryFolder folder;
    const std::string list = folder.file("data/tessaril/words");
    PersonalWords::add(list, "Tessaril");
    PersonalWords::add(list, "Carver’s");
    EXPECT_EQ(test::readBytes(list), "Tessaril\nCarver’s\n");
    EXPECT_EQ(PersonalWords::read(list), (std::vector<std::string>{"Tessaril", "Carver’s"}));
    // Folder and file did not exist before the first add, so these are the modes it gives them:
    // for the owner alone.
    EXPECT_EQ(modeOf(list), 0600u);
    EXPECT_EQ(modeOf(folder.file("data/tessaril")), 0700u);
}

TEST(PersonalWords, readALineEndedByHandAndSkipBlankLines) {
    const test::TemporaryFolder folder;
    // The last line has no line end and must still count.
    test::writeBytes(folder.file("words"), "one\r\n\ntwo\nthree");
    EXPECT_EQ(PersonalWords::read(folder.file("words")),
              (std::vector<std::string>{"one", "two", "three"}));
}

TEST(PersonalWords, aListThatCannotBeWrittenOrReadIsReported) {
    const test::TemporaryFolder folder;
    {
        test::FailingSystemCalls calls(test::FailingSystemCalls::Call::Write, ENOSPC);
        const SystemCallsOverride failing(calls);
        EXPECT_THROW(PersonalWords::add(folder.file("words"), "Tessaril"), std::system_error);
    }
    // A folder stands where the list should be.
    EXPECT_THROW((void)PersonalWords::read(folder.path()), std::system_error);
}

}  // namespace
}  // namespace tessaril
