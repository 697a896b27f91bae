// What a killed Add can leave beside the document, and what the next Add makes
// of it: each state that the side files can be in, with the record that this
// release writes or without it (as the release before left them), and the
// names of a user's own files that must never be taken for ours.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/stat.h>

#include "AddProgram.h"
#include "posix/Xxh3Checksum.h"
#include "store/SideFileRecord.h"
#include "store/SideFiles.h"
#include "support/Files.h"
#include "support/TemporaryFolder.h"

namespace tessaril::test {
namespace {

const std::string& oldDocument() {
    static const std::string bytes = addedTo(addedTo("", "Next"), "Next");
    return bytes;
}
const std::string& newDocument() {
    static const std::string bytes = addedTo(oldDocument(), "Next");
    return bytes;
}

enum class Content { None, Old, New, HalfWritten, HalfPutBack, Junk };

std::optional<std::string> bytesOf(Content content) {
    switch (content) {
        case Content::None:
            return std::nullopt;
        case Content::Old:
            return oldDocument();
        case Content::New:
            return newDocument();
        case Content::HalfWritten:
            return newDocument().substr(0, newDocument().size() / 2) +
                   oldDocument().substr(newDocument().size() / 2);
        case Content::HalfPutBack:
            return oldDocument().substr(0, oldDocument().size() / 2) +
                   newDocument().substr(oldDocument().size() / 2);
        case Content::Junk:
            return std::string("half a temporary file");
    }
    return std::nullopt;
}

// Whether the rewrite's record (".Briefs.htm.tessaril-log") is there, and
// whether it is one of the release before (version 1, the four-lane checksum).
enum class Record { None, Written, WrittenBefore };

SizeAndChecksum proofOf(const std::string& bytes, Record record) {
    return record == Record::WrittenBefore
               ? SizeAndChecksum{bytes.size(), Checksum::of(bytes), ChecksumFunction::FourLane}
               : SizeAndChecksum{bytes.size(), Xxh3Checksum::of(bytes), ChecksumFunction::Xxh3};
}

struct LeftState {
    std::string name;
    Content document;
    Content temporary;   // ".Briefs.htm.tessaril-a1B2c3"
    Content newContent;  // ".Briefs.htm.tessaril-new"
    Content backup;      // ".Briefs.htm.tessaril-old"
    Record record;
    // What the document holds before the next Add merges; None with a
    // document: the side files cannot be proven, and the Add is refused.
    Content expected;
};

void PrintTo(const LeftState& row, std::ostream* out) {
    *out << row.name;
}

class LeftoverFiles : public testing::TestWithParam<LeftState> {};

TEST_P(LeftoverFiles, areFinishedOrUndoneByTheNextAdd) {
    const LeftState& state = GetParam();
    TemporaryFolder folder;
    const std::string document = folder.file("Briefs.htm");
    const SideFiles sideFiles(document);
    const auto lay = [](const std::string& path, Content content) {
        if (const auto bytes = bytesOf(content)) {
            writeBytes(path, *bytes);
        }
    };
    lay(document, state.document);
    lay(sideFiles.temporaryPrefix() + "a1B2c3", state.temporary);
    lay(sideFiles.newContent(), state.newContent);
    lay(sideFiles.backup(), state.backup);
    if (state.record != Record::None) {
        struct stat status {};
        ASSERT_EQ(::stat(document.c_str(), &status), 0);
        SideFileRecord record;
        record.device = status.st_dev;
        record.inode = status.st_ino;
        record.before = proofOf(oldDocument(), state.record);
        record.after = proofOf(newDocument(), state.record);
        const auto bytes = record.encode();
        writeBytes(sideFiles.record(), std::string(bytes.begin(), bytes.end()));
    }
    const bool refused = state.expected == Content::None && state.document != Content::None;
    const std::string documentBefore = fileExists(document) ? readBytes(document) : "";

    const AddResult result = addInProcess(addArguments(document, "Next"));

    if (refused) {
        ASSERT_EQ(result.status, 4);  // refused
        EXPECT_TRUE(sameBytes(readBytes(document), documentBefore));
        EXPECT_NE(result.errors.find("kept as they are"), std::string::npos) << result.errors;
        return;
    }
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_TRUE(
        sameBytes(readBytes(document), addedTo(bytesOf(state.expected).value_or(""), "Next")));
    EXPECT_EQ(folder.listing(), undoFilesOf("Briefs.htm") + " Briefs.htm");
}

INSTANTIATE_TEST_SUITE_P(
    KilledAdds, LeftoverFiles,
    testing::Values(
        LeftState{"aTemporaryFile", Content::Old, Content::Junk, Content::None, Content::None,
                  Record::None, Content::Old},
        LeftState{"aTemporaryFileBesideAMissingDocument", Content::None, Content::Junk,
                  Content::None, Content::None, Record::None, Content::None},
        // This release: the record first, the backup and new content after it.
        LeftState{"theRecordAlone", Content::Old, Content::Junk, Content::None, Content::None,
                  Record::Written, Content::Old},
        LeftState{"theRecordAndNewContent", Content::Old, Content::None, Content::New,
                  Content::None, Record::Written, Content::Old},
        LeftState{"theRecordAndBothBeforeTheRewrite", Content::Old, Content::None, Content::New,
                  Content::Old, Record::Written, Content::Old},
        LeftState{"theRecordAndBothHalfWayThroughTheRewrite", Content::HalfWritten, Content::Junk,
                  Content::New, Content::Old, Record::Written, Content::Old},
        LeftState{"theRecordAndBothHalfWayThroughPuttingTheOldBack", Content::HalfPutBack,
                  Content::None, Content::New, Content::Old, Record::Written, Content::Old},
        LeftState{"theRecordAndBothAfterTheRewrite", Content::New, Content::None, Content::New,
                  Content::Old, Record::Written, Content::New},
        LeftState{"theRecordAndBackupAfterTheNewContentWasRemoved", Content::New, Content::None,
                  Content::None, Content::Old, Record::Written, Content::New},
        LeftState{"theRecordAfterBothWereRemoved", Content::New, Content::None, Content::None,
                  Content::None, Record::Written, Content::New},
        // The release before proved its side files with another checksum.
        LeftState{"aFourLaneRecordAndBothHalfWayThroughTheRewrite", Content::HalfWritten,
                  Content::None, Content::New, Content::Old, Record::WrittenBefore, Content::Old},
        LeftState{"aFourLaneRecordAndBothAfterTheRewrite", Content::New, Content::None,
                  Content::New, Content::Old, Record::WrittenBefore, Content::New},
        // The release before that wrote no record: the content alone must tell.
        LeftState{"newContentBeforeTheBackupWasMade", Content::Old, Content::None, Content::New,
                  Content::None, Record::None, Content::None},
        LeftState{"newContentAndBackupBeforeTheRewrite", Content::Old, Content::None, Content::New,
                  Content::Old, Record::None, Content::Old},
        LeftState{"newContentAndBackupHalfWayThroughTheRewrite", Content::HalfWritten,
                  Content::Junk, Content::New, Content::Old, Record::None, Content::Old},
        LeftState{"newContentAndBackupAfterTheRewrite", Content::New, Content::None, Content::New,
                  Content::Old, Record::None, Content::New},
        LeftState{"backupAfterTheNewContentWasRemoved", Content::New, Content::None, Content::None,
                  Content::Old, Record::None, Content::None},
        LeftState{"backupAfterTheOldContentWasPutBack", Content::Old, Content::None, Content::None,
                  Content::Old, Record::None, Content::Old}),
    [](const testing::TestParamInfo<LeftState>& row) { return row.param.name; });

TEST(LeftoverFiles, neverIncludeAUsersOwnFiles) {
    TemporaryFolder folder;
    const std::string document = folder.file("Briefs.htm");
    const std::vector<std::string> usersFiles = {
        "Briefs.htm~",
        "Briefs.htm.tessaril-a1B2c3",    // not hidden
        ".Briefs.htm.tessaril-a1B2c",    // five characters
        ".Briefs.htm.tessaril-a1B2c3d",  // seven
        ".Briefs.htm.tessaril-a1B2c!",   // not a letter or digit
        ".Other.htm.tessaril-a1B2c3",    // another document's
        ".briefs.htm.tessaril-a1B2c3",   // another document's: names are case-sensitive
    };
    for (const std::string& name : usersFiles) {
        writeBytes(folder.file(name), "the user's");
    }
    writeBytes(folder.file(".Briefs.htm.tessaril-Zz09aQ"), "ours");

    ASSERT_EQ(addInProcess(addArguments(document, "Next")).status, 0);

    EXPECT_FALSE(fileExists(folder.file(".Briefs.htm.tessaril-Zz09aQ")));
    for (const std::string& name : usersFiles) {
        EXPECT_TRUE(fileExists(folder.file(name))) << name;
    }
}

// A Start Feed killed before its feed got its name leaves the feed's
// temporary file; the next Add, Undo or Start Feed on the page clears it,
// whether a feed is there by then or not.
TEST(LeftoverFiles, ofAKilledStartFeedGoWithTheNextOperationOnThePage) {
    for (const bool feedThere : {false, true}) {
        SCOPED_TRACE(feedThere ? "a feed there" : "no feed");
        TemporaryFolder folder;
        const std::string document = folder.file("Briefs.htm");
        ASSERT_EQ(addInProcess(addArguments(document, "First")).status, 0);
        if (feedThere) {
            ASSERT_EQ(addInProcess({"--document", document, "--start-feed"}).status, 0);
        }
        // As a killed operation leaves it: the last Add's record marked as of
        // one under way, and a temporary file of the feed.
        const SideFiles sideFiles(document);
        ASSERT_EQ(::chmod(sideFiles.undoRecord().c_str(), 0600), 0);
        const std::string leftover = folder.file(".Briefs.atom.tessaril-Qw3rT9");
        writeBytes(leftover, "half a feed");

        const AddResult added = addInProcess(addArguments(document, "Next"));

        EXPECT_EQ(added.status, 0) << added.errors;
        EXPECT_EQ(added.errors, "");
        EXPECT_FALSE(fileExists(leftover));
    }
}

}  // namespace
}  // namespace tessaril::test
