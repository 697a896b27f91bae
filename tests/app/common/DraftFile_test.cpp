/*
 * Checks the draft format in memory first, then the file that holds it. Encoding and decoding must
 * give back every byte, and decoding must refuse whatever is not exactly one whole draft. The file
 * tests work in a temporary folder and cover modes, links, replacement and leftovers. The failure
 * tests swap in system calls that fail, and expect the old draft to survive with an error that
 * says why.
 */
#include "app/common/DraftFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "posix/SystemCalls.h"
#include "support/CaseName.h"
#include "support/FailingSystemCalls.h"
#include "support/Files.h"
#include "support/ScopedVariable.h"
#include "support/TemporaryFolder.h"

namespace tessaril {
namespace {

using test::FailingSystemCalls;
using test::readBytes;
using test::sameBytes;
using test::writeBytes;

// The ASSERT returns from this helper when there is no brief, so the lines after it never look
// into an empty optional.
void expectSameBrief(const std::optional<Brief>& actual, const Brief& expected) {
    ASSERT_TRUE(actual.has_value());
    EXPECT_TRUE(sameBytes(actual->headline, expected.headline));
    EXPECT_TRUE(sameBytes(actual->byline, expected.byline));
    EXPECT_TRUE(sameBytes(actual->story, expected.story));
}

// The mask drops the file type but keeps the set-id and sticky bits, so comparing with 0600 also
// shows that none of those is set.
mode_t modeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

TEST(DraftFormat, isVersionOneWithEachFieldsLengthBeforeItsBytes) {
    // Lengths count bytes and leave out the newline that closes each field: "It rained." is 10, CR
    // LF 2 and "Again." 6, which makes 18.
    EXPECT_TRUE(sameBytes(DraftFile::encode({"Rain", "By Ann", "It rained.\r\nAgain."}),
                          "Tessaril draft 1\n4\nRain\n6\nBy Ann\n18\nIt rained.\r\nAgain.\n"));
    EXPECT_TRUE(sameBytes(DraftFile::encode({}), "Tessaril draft 1\n0\n\n0\n\n0\n\n"));
}

TEST(DraftFormat, isInTheStateFolder) {
    const test::ScopedVariable state("XDG_STATE_HOME", "/srv/ann/state");
    EXPECT_EQ(DraftFile::path(), "/srv/ann/state/tessaril/draft");
}

struct BriefCase {
    const char* name;
    Brief brief;
};

void PrintTo(const BriefCase& row, std::ostream* out) {
    *out << row.name;
}

class DraftRoundTrip : public testing::TestWithParam<BriefCase> {};

TEST_P(DraftRoundTrip, givesBackEveryByteOfEachField) {
    expectSameBrief(DraftFile::decode(DraftFile::encode(GetParam().brief)), GetParam().brief);
}

// Every shorter draft, and the draft with anything after it, is none: so a
// file cut short anywhere is never taken for a draft.
TEST_P(DraftRoundTrip, takesNoPartOfADraftAndNothingAfterOne) {
    // The empty brief encodes to 26 bytes, 17 for the first line and 3 for each field, so sizes 0
    // to 25 are tried. The longest of these lacks only the last newline, which is therefore
    // required too.
    const std::string bytes = DraftFile::encode(GetParam().brief);
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_EQ(DraftFile::decode(std::string_view(bytes).substr(0, size)), std::nullopt) << size;
    }
    EXPECT_EQ(DraftFile::decode(bytes + "\n"), std::nullopt);
    // "0\n\n" is a well-formed empty field, but a fourth one is still refused.
    EXPECT_EQ(DraftFile::decode(bytes + "0\n\n"), std::nullopt);
}

// Some fields hold text that looks like the format itself, so only the length may decide where a
// field ends. The string with a NUL inside is built with its size, 6, because it would otherwise
// stop at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Briefs, DraftRoundTrip,
    testing::Values(BriefCase{"empty", {}},
                    BriefCase{"typed",
                              {"Harbour festival opens", "By Ann Carver", "First.\r\nSecond."}},
                    BriefCase{"anyScript", {"Grüße aus Ωμέγα — 東京", "Zoë", "Ça va\u00a0? Oui."}},
                    BriefCase{"lineEndsAndLengthsInsideTheFields",
                              {"4\nRain\n", "\n\n\n", "19\r\n0\n\nTessaril draft 1\n"}},
                    BriefCase{"notUtf8AndNulBytes",
                              {std::string("caf\xe9\0x", 6), std::string(1, '\0'), "\xff\xfe\xc3"}},
                    BriefCase{"longStory", {"", "", std::string(100000, 'x') + "\r\n" + "end"}}),
    test::caseName);

struct ForeignBytes {
    const char* name;
    std::string bytes;
};

void PrintTo(const ForeignBytes& row, std::ostream* out) {
    *out << row.name;
}

class NoDraft : public testing::TestWithParam<ForeignBytes> {};

TEST_P(NoDraft, isTakenFromBytesOfAnotherFormOrVersion) {
    EXPECT_EQ(DraftFile::decode(GetParam().bytes), std::nullopt);
}

// A length has one spelling only: 04, +4 and a space before the 4 are refused although the number
// would fit. With length 5 the field takes "Rain" and its newline, and the next byte is 0 where
// the closing newline must be. The longest number does not fit in 64 bits.
INSTANTIATE_TEST_SUITE_P(
    Bytes, NoDraft,
    testing::Values(ForeignBytes{"nextVersion", "Tessaril draft 2\n0\n\n0\n\n0\n\n"},
                    ForeignBytes{"crLfLines", "Tessaril draft 1\r\n0\r\n\r\n0\r\n\r\n0\r\n\r\n"},
                    ForeignBytes{"settingsFile", "/home/ann/Briefs.htm"},
                    ForeignBytes{"leadingZero", "Tessaril draft 1\n04\nRain\n0\n\n0\n\n"},
                    ForeignBytes{"signedLength", "Tessaril draft 1\n+4\nRain\n0\n\n0\n\n"},
                    ForeignBytes{"spaceInLength", "Tessaril draft 1\n 4\nRain\n0\n\n0\n\n"},
                    ForeignBytes{"lengthPastTheEnd", "Tessaril draft 1\n5\nRain\n0\n\n0\n\n"},
                    ForeignBytes{"lengthBeyondAnyNumber",
                                 "Tessaril draft 1\n99999999999999999999999\nRain\n0\n\n0\n\n"},
                    ForeignBytes{"twoFields", "Tessaril draft 1\n4\nRain\n0\n\n"}),
    test::caseName);

// The folders above the draft do not exist at first, so a write has to make them. `draft` is built
// from `folder` and must stay declared after it.
class DraftFileTest : public testing::Test {
public:
    test::TemporaryFolder folder;
    std::string draft = folder.file("state/tessaril/draft");
};

TEST_F(DraftFileTest, isNoneWhileThereIsNoFileNorAFolderForIt) {
    EXPECT_EQ(DraftFile::read(draft), std::nullopt);
    // With a plain file where a folder should be, the lookup fails with another error than for a
    // missing name, but it also means that there is no draft.
    writeBytes(folder.file("state"), "");
    EXPECT_EQ(DraftFile::read(draft), std::nullopt);
}

TEST_F(DraftFileTest, readsBackWhatWasWritten) {
    // The size 7 keeps the final NUL in the story.
    const Brief brief{"Rain", "", std::string("caf\xe9\r\n\0", 7)};
    DraftFile::write(draft, brief);
    expectSameBrief(DraftFile::read(draft), brief);
}

TEST_F(DraftFileTest, isMadeReadableByItsOwnerOnlyWhateverTheUmask) {
    // A mask of 0 takes no bits away, so there the narrow modes must come from the write itself.
    for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{077}}) {
        const mode_t old = ::umask(mask);
        const test::TemporaryFolder fresh;
        const std::string file = fresh.file("state/tessaril/draft");
        DraftFile::write(file, {"Rain", "", ""});
        // The second write replaces the file, so the mode checked is that of a replacement and not
        // just of a first draft.
        DraftFile::write(file, {"Rain again", "", ""});
        ::umask(old);
        EXPECT_EQ(modeOf(file), 0600u) << mask;
        EXPECT_EQ(modeOf(fresh.file("state/tessaril")), 0700u) << mask;
        EXPECT_EQ(modeOf(fresh.file("state")), 0700u) << mask;
    }
}

TEST_F(DraftFileTest, replacesTheOldDraftByANewFileAndLeavesNoOther) {
    DraftFile::write(draft, {"Old", "", ""});
    struct stat old {};
    ASSERT_EQ(::stat(draft.c_str(), &old), 0);
    DraftFile::write(draft, {"New", "", ""});
    struct stat replaced {};
    ASSERT_EQ(::stat(draft.c_str(), &replaced), 0);
    // A new inode number shows that the old file was not overwritten in place, where a write cut
    // short would have damaged it.
    EXPECT_NE(old.st_ino, replaced.st_ino);
    EXPECT_TRUE(sameBytes(readBytes(draft), DraftFile::encode({"New", "", ""})));
    EXPECT_EQ(folder.listing(), "state");
}

// A rename onto the link's own name would put a file in place of the link, so the write has to go
// to the link's target.
TEST_F(DraftFileTest, writesThroughALinkAndKeepsIt) {
    DraftFile::write(folder.file("elsewhere/draft"), {"Old", "", ""});
    ASSERT_EQ(::mkdir(folder.file("state").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(folder.file("state/tessaril").c_str(), 0700), 0);
    ASSERT_EQ(::symlink(folder.file("elsewhere/draft").c_str(), draft.c_str()), 0);
    DraftFile::write(draft, {"New", "", ""});
    struct stat link {};
    ASSERT_EQ(::lstat(draft.c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
    expectSameBrief(DraftFile::read(folder.file("elsewhere/draft")), {"New", "", ""});
}

TEST_F(DraftFileTest, aFileOfAnotherFormIsNoDraftAndIsLeftAsItIs) {
    // Written only to make the folders, which writeBytes below needs.
    DraftFile::write(draft, {});
    writeBytes(draft, "Tessaril draft 2\nsomething new");
    // Caught by hand because the message is checked as well: it must name the file.
    try {
        (void)DraftFile::read(draft);
        ADD_FAILURE() << "read a draft of another version";
    } catch (const DraftFile::NotADraft& error) {
        EXPECT_NE(std::string(error.what()).find(draft), std::string::npos) << error.what();
    }
    EXPECT_TRUE(sameBytes(readBytes(draft), "Tessaril draft 2\nsomething new"));
}

// Something is at the path in both cases, so reading throws instead of answering that there is no
// draft. For the dangling link this differs from a name that is missing altogether.
TEST_F(DraftFileTest, aLinkToNothingOrAFolderCannotBeRead) {
    ASSERT_EQ(::symlink(folder.file("gone").c_str(), folder.file("dangling").c_str()), 0);
    EXPECT_THROW((void)DraftFile::read(folder.file("dangling")), std::system_error);
    EXPECT_THROW((void)DraftFile::read(folder.path()), std::system_error);
}

TEST_F(DraftFileTest, aFolderInItsPlaceIsNeverReplaced) {
    ASSERT_EQ(::mkdir(folder.file("state").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(folder.file("state/tessaril").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(draft.c_str(), 0700), 0);
    EXPECT_THROW(DraftFile::write(draft, {"Rain", "", ""}), std::system_error);
    struct stat status {};
    ASSERT_EQ(::stat(draft.c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
}

TEST_F(DraftFileTest, removesOnlyTheTemporaryFilesThatAKilledWriteLeft) {
    DraftFile::write(draft, {"Rain", "", ""});
    // mkostemp fills in six characters, as in Ab3dE9; "notmine" has seven, so that name cannot
    // come from such a call and the file must stay.
    writeBytes(folder.file("state/tessaril/.draft.tessaril-Ab3dE9"), "half");
    writeBytes(folder.file("state/tessaril/.draft.tessaril-notmine"), "a user's file");
    DraftFile::removeLeftovers(draft);
    EXPECT_FALSE(test::fileExists(folder.file("state/tessaril/.draft.tessaril-Ab3dE9")));
    EXPECT_TRUE(test::fileExists(folder.file("state/tessaril/.draft.tessaril-notmine")));
    EXPECT_TRUE(test::fileExists(draft));
}

struct Failure {
    const char* name;
    FailingSystemCalls::Call call;
    int error;
};

void PrintTo(const Failure& row, std::ostream* out) {
    *out << row.name;
}

class DraftFileFailure : public DraftFileTest, public testing::WithParamInterface<Failure> {};

TEST_P(DraftFileFailure, keepsTheOldDraftAndSaysWhy) {
    DraftFile::write(draft, {"Old", "", ""});
    // Stays empty if the write does not throw, and then the searches below fail.
    std::string reason;
    {
        FailingSystemCalls calls(GetParam().call, GetParam().error);
        // In force only until the end of this block, so the old draft is written before it and
        // read after it with working calls.
        const SystemCallsOverride failing(calls);
        try {
            DraftFile::write(draft, {"New", "", ""});
        } catch (const std::system_error& error) {
            reason = error.what();
        }
    }
    EXPECT_NE(reason.find(std::generic_category().message(GetParam().error)), std::string::npos)
        << reason;
    // Looks for the folder only, which the draft and its temporary file share, so the message may
    // name either.
    EXPECT_NE(reason.find(folder.file("state/tessaril")), std::string::npos) << reason;
    expectSameBrief(DraftFile::read(draft), {"Old", "", ""});
}

// These are the steps of a replacement in order: create a temporary file, fill it, sync it, rename
// it. The draft's name changes hands only in the last, so a failure at any of them leaves the old
// draft whole.
INSTANTIATE_TEST_SUITE_P(
    Calls, DraftFileFailure,
    testing::Values(Failure{"temporaryFile", FailingSystemCalls::Call::Mkostemp, EACCES},
                    Failure{"write", FailingSystemCalls::Call::Write, ENOSPC},
                    Failure{"sync", FailingSystemCalls::Call::Fsync, EIO},
                    Failure{"rename", FailingSystemCalls::Call::Rename, EROFS}),
    test::caseName);

TEST_F(DraftFileTest, aFolderThatCannotBeMadeIsReported) {
    FailingSystemCalls calls(FailingSystemCalls::Call::Mkdir, EROFS);
    const SystemCallsOverride failing(calls);
    EXPECT_THROW(DraftFile::write(draft, {"Rain", "", ""}), std::system_error);
    // The failure comes at the topmost missing folder, so nothing is left behind.
    EXPECT_FALSE(test::fileExists(folder.file("state")));
}

}  // namespace
}  // namespace tessaril
