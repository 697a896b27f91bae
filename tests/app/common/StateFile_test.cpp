// The files of the state folder: what the window keeps of its own use, for
// its owner only, replaced whole or not at all.
#include "app/common/StateFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <optional>

#include "support/CaseName.h"
#include "support/FailingSystemCalls.h"
#include "support/Files.h"
#include "support/TemporaryFolder.h"

namespace tessaril {
namespace {

using test::FailingSystemCalls;
using test::readBytes;
using test::writeBytes;

// Masking with 07777 drops the file type and keeps the permission bits plus set-user, set-group
// and sticky, so a stray special bit also breaks a comparison with 0700 or 0600.
mode_t modeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

class StateFileTest : public testing::Test {
protected:
    test::TemporaryFolder folder;
    std::string file = folder.file("state/tessaril/window");

    // False when it throws, with the reason kept.
    bool write(std::string_view bytes) {
        // Only std::system_error counts as a refused write; any other exception passes through and
        // fails the test. A successful write leaves lastReason as it was.
        try {
            StateFile::write(file, bytes);
            return true;
        } catch (const std::system_error& error) {
            lastReason = error.what();
            return false;
        }
    }

    std::string lastReason;
};

TEST_F(StateFileTest, readsBackWhatWasWrittenByteForByte) {
    // The length is given because the fifth byte is a NUL: without it the string would end after
    // four bytes and the test would miss the NUL, the CR and the LF.
    const std::string bytes("\x01\xd9\xd0\xcb\0\x03\r\n", 8);
    ASSERT_TRUE(write(bytes));
    EXPECT_EQ(StateFile::read(file, 100), bytes);
    EXPECT_EQ(folder.listing("state/tessaril"), "window");
}

TEST_F(StateFileTest, isNothingWhileThereIsNone) {
    EXPECT_EQ(StateFile::read(file, 100), std::nullopt);
    EXPECT_EQ(folder.listing(), "");
}

TEST_F(StateFileTest, readsNoMoreThanItIsAskedFor) {
    ASSERT_TRUE(write(std::string(1000, 'a')));
    EXPECT_EQ(StateFile::read(file, 10), std::string(10, 'a'));
}

TEST_F(StateFileTest, makesItsFoldersAndItselfForTheOwnerOnlyWhateverTheUmask) {
    // With a mask of 0 the modes are exactly those the code asks for, so a folder made with 0777
    // would show. The mask belongs to the whole process, so it is put back before the first
    // ASSERT, which could leave the test early.
    const mode_t umask = ::umask(0);
    const bool written = write("place");
    (void)::umask(umask);
    ASSERT_TRUE(written) << lastReason;
    EXPECT_EQ(modeOf(folder.file("state")), 0700u);
    EXPECT_EQ(modeOf(folder.file("state/tessaril")), 0700u);
    EXPECT_EQ(modeOf(file), 0600u);
}

TEST_F(StateFileTest, aFileThatOthersCouldReadIsMadeTheOwnersAlone) {
    ASSERT_TRUE(write("old"));
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    ASSERT_TRUE(write("new"));
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_EQ(readBytes(file), "new");
}

TEST_F(StateFileTest, writingRemovesTheTemporaryFilesOfAKilledWrite) {
    ASSERT_TRUE(write("old"));
    // Stands in for a write that died before its rename; the next write has to clear it away as
    // well as replace the file.
    writeBytes(folder.file("state/tessaril/.window.tessaril-Ab3dE9"), "half");
    ASSERT_TRUE(write("new"));
    EXPECT_EQ(folder.listing("state/tessaril"), "window");
}

TEST_F(StateFileTest, aFifoIsNeitherReadNorReplaced) {
    ASSERT_TRUE(write("old"));
    // The first write makes the folders; the file then has to go, since mkfifo fails on a name
    // that exists.
    ASSERT_EQ(::unlink(file.c_str()), 0);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    EXPECT_THROW((void)StateFile::read(file, 100), std::system_error);
    EXPECT_FALSE(write("new"));
    EXPECT_NE(lastReason.find("not a regular file but a FIFO"), std::string::npos) << lastReason;
    // lstat looks at the name itself, so a link put in the FIFO's place would not pass.
    struct stat status {};
    ASSERT_EQ(::lstat(file.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

struct Failure {
    const char* name;
    FailingSystemCalls::Call call;
    int error;
};

void PrintTo(const Failure& row, std::ostream* out) {
    *out << row.name;
}

class StateFileFailure : public StateFileTest, public testing::WithParamInterface<Failure> {};

TEST_P(StateFileFailure, keepsTheOldFileWholeAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(write("old"));
    {
        // The failure lasts for this block only: the old file is written, and the result read
        // back, with the real calls. The override is declared after the object it uses, so it is
        // taken away first.
        FailingSystemCalls calls(GetParam().call, GetParam().error);
        const SystemCallsOverride failing(calls);
        EXPECT_FALSE(write("new"));
    }
    EXPECT_NE(lastReason.find(std::generic_category().message(GetParam().error)), std::string::npos)
        << lastReason;
    EXPECT_EQ(readBytes(file), "old");
    EXPECT_EQ(folder.listing("state/tessaril"), "window");
}

// Each row breaks one step of replacing the file, from creating the temporary file to renaming it,
// and the outcome must be the same: "old" intact and only "window" in the folder.
INSTANTIATE_TEST_SUITE_P(
    Calls, StateFileFailure,
    testing::Values(Failure{"temporaryFile", FailingSystemCalls::Call::Mkostemp, EACCES},
                    Failure{"write", FailingSystemCalls::Call::Write, ENOSPC},
                    Failure{"sync", FailingSystemCalls::Call::Fsync, EIO},
                    Failure{"permissions", FailingSystemCalls::Call::Fchmod, EPERM},
                    Failure{"rename", FailingSystemCalls::Call::Rename, EROFS}),
    test::caseName);

}  // namespace
}  // namespace tessaril
