// Side files that no interrupted rewrite of this document can have left: a
// stale pair put back by a restore or a sync tool, an empty or changed backup,
// a link or a FIFO at a side file's name, a record for another file or other
// content. The Add refuses, names them, and changes nothing: the document and
// every side file stay as they were, since one may be the only good copy.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AddProgram.h"
#include "CutShortRewrite.h"
#include "DocumentLayout.h"
#include "posix/Xxh3Checksum.h"
#include "store/SideFileRecord.h"
#include "store/SideFiles.h"
#include "support/Files.h"
#include "support/TemporaryFolder.h"

namespace tessaril::test {
namespace {

// Three versions of a document, each one Add on from the last.
const std::string& first() {
    // Built once, on the first call, and kept until the process ends, so the returned reference
    // stays good. first(), second() and third() may be called in any order, since each builds the
    // version it starts from.
    static const std::string bytes = addedTo(addedTo("", "One"), "Two");
    return bytes;
}
const std::string& second() {
    static const std::string bytes = addedTo(first(), "Three");
    return bytes;
}
const std::string& third() {
    static const std::string bytes = addedTo(second(), "Four");
    return bytes;
}
std::string secondHalfWritten() {
    // The front comes from second() and the rest from first(), cut at half the length of first().
    // With a first() of 1000 bytes, bytes 0 to 499 are new and 500 to 999 old, so the mix equals
    // neither whole version.
    return second().substr(0, first().size() / 2) + first().substr(first().size() / 2);
}

enum class Entry { None, First, Second, Third, HalfWritten, Empty, Changed, Link, Fifo, Folder };

// A record as the rewrite of the first version into the second writes it, or
// with one thing wrong.
enum class Record { None, Proper, ForAnotherFile, ForOtherContent, Torn, Link };

// One row of the table: what to lay at each path before the Add. The name becomes part of the
// test's name, so it must be unique and hold only letters, digits or underscores.
struct Stale {
    std::string name;
    Entry document;
    Entry newContent;
    Entry backup;
    Record record;
};

void PrintTo(const Stale& row, std::ostream* out) {
    *out << row.name;
}

// What stands at a path, to tell afterwards that nothing was changed.
std::string standing(const std::string& path) {
    struct stat status {};
    // lstat, not stat, so that a link is reported as itself and not as the file it points to. Any
    // failure of the call reads as "missing".
    if (::lstat(path.c_str(), &status) != 0) {
        return "missing";
    }
    if (S_ISLNK(status.st_mode)) {
        return "link to " + std::filesystem::read_symlink(path).string();
    }
    // Must come before the read at the end: opening a FIFO that has no writer would block the
    // test.
    if (S_ISFIFO(status.st_mode)) {
        return "fifo";
    }
    if (S_ISDIR(status.st_mode)) {
        return "folder";
    }
    // The bytes are part of the string, so comparing two results also shows a change of content.
    return "file " + readFile(path);
}

class StaleSideFiles : public testing::TestWithParam<Stale> {
protected:
    void lay(const std::string& path, Entry entry) const {
        switch (entry) {
            case Entry::None:
                return;
            case Entry::First:
                return writeBytes(path, first());
            case Entry::Second:
                return writeBytes(path, second());
            case Entry::Third:
                return writeBytes(path, third());
            case Entry::HalfWritten:
                return writeBytes(path, secondHalfWritten());
            case Entry::Empty:
                return writeBytes(path, "");
            case Entry::Changed: {
                std::string bytes = first();
                // Flips the lowest bit of one byte a third of the way in. The length stays that of
                // first(), so a comparison of sizes alone cannot tell the two apart.
                bytes[bytes.size() / 3] ^= 1;
                return writeBytes(path, bytes);
            }
            case Entry::Link:
                // The target comes first, then the name of the link.
                return std::filesystem::create_symlink(elsewhere_, path);
            case Entry::Fifo:
                ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
                return;
            case Entry::Folder:
                std::filesystem::create_directory(path);
                return;
        }
    }

    // Needs the document to be in place already, because the record takes its device and inode
    // from there.
    void layRecord(Record kind) const {
        if (kind == Record::None) {
            return;
        }
        if (kind == Record::Link) {
            std::filesystem::create_symlink(elsewhere_, sideFiles_.record());
            return;
        }
        struct stat status {};
        ASSERT_EQ(::stat(document_.c_str(), &status), 0);
        SideFileRecord record;
        record.device = status.st_dev;
        // One more than the document's own inode number, with the device left right, so the record
        // differs in this field alone.
        record.inode = status.st_ino + (kind == Record::ForAnotherFile ? 1 : 0);
        record.before = {first().size(), Xxh3Checksum::of(first()), ChecksumFunction::Xxh3};
        record.after = {second().size(), Xxh3Checksum::of(second()), ChecksumFunction::Xxh3};
        if (kind == Record::ForOtherContent) {
            // Moves the record one version on, from second() to third(), while the rows lay files
            // of first() and second(). `before` has to take the old `after` before that is
            // overwritten.
            record.before = record.after;
            record.after = {third().size(), Xxh3Checksum::of(third()), ChecksumFunction::Xxh3};
        }
        const auto bytes = record.encode();
        std::string text(bytes.begin(), bytes.end());
        if (kind == Record::Torn) {
            // Keeps the front half of the encoded record: of 90 bytes, say, the first 45.
            text.resize(text.size() / 2);
        }
        writeBytes(sideFiles_.record(), text);
    }

    // Declared first because the members below call it in their initialisers, and members are
    // initialised in the order of declaration. It is also destroyed last.
    TemporaryFolder folder_;
    std::string document_ = folder_.file("Briefs.htm");
    std::string elsewhere_ = folder_.file("Elsewhere.htm");
    SideFiles sideFiles_{document_};
};

TEST_P(StaleSideFiles, areRefusedAndKept) {
    const Stale& row = GetParam();
    // Written before anything is laid, so that a link to it has a real file behind it, whose
    // change would show if the Add followed the link.
    writeBytes(elsewhere_, "a file of the user's own, elsewhere");
    lay(document_, row.document);
    // The rewrite in place is for hard-linked documents.
    std::filesystem::create_hard_link(document_, folder_.file("Copy.htm"));
    lay(sideFiles_.newContent(), row.newContent);
    lay(sideFiles_.backup(), row.backup);
    layRecord(row.record);
    // The side files start at index 2; the loop after the Add relies on this order.
    const std::vector<std::string> paths = {document_, elsewhere_, sideFiles_.newContent(),
                                            sideFiles_.backup(), sideFiles_.record()};
    std::vector<std::string> before;
    before.reserve(paths.size());
    for (const std::string& path : paths) {
        before.push_back(standing(path));
    }
    // Catches names that the five paths do not cover, such as a temporary file left by the refused
    // Add.
    const std::string listing = folder_.listing();

    const AddResult result = runAdd(addArguments(document_, "Refused"));

    EXPECT_EQ(result.status, 4) << result.errors;  // refused
    for (std::size_t index = 0; index < paths.size(); ++index) {
        EXPECT_EQ(standing(paths[index]), before[index]) << paths[index];
        // The document and the file elsewhere are skipped, and so is a side file that was not
        // laid. For aStalePairAfterLaterAdds the errors must name the new content and the backup,
        // but need not name the record.
        if (index >= 2 && before[index] != "missing") {
            EXPECT_NE(result.errors.find(paths[index]), std::string::npos)
                << "does not name " << paths[index] << ": " << result.errors;
        }
    }
    EXPECT_EQ(folder_.listing(), listing);
}

// Each row breaks one expectation. In aStalePairAfterLaterAdds the side files fit a rewrite of
// first() into second(), yet the document holds third(), which no point of that rewrite could
// leave. In aBackupChangedAfterItsRecord the record holds the checksum of first(), which the
// backup misses by one bit.
INSTANTIATE_TEST_SUITE_P(
    NotLeftByThisDocumentsRewrite, StaleSideFiles,
    testing::Values(
        Stale{"aStalePairAfterLaterAdds", Entry::Third, Entry::Second, Entry::First, Record::None},
        Stale{"anEmptyBackup", Entry::Third, Entry::Second, Entry::Empty, Record::None},
        Stale{"anEmptyBackupBesideAHalfWrittenDocument", Entry::HalfWritten, Entry::Second,
              Entry::Empty, Record::None},
        Stale{"aBackupThatLinksElsewhere", Entry::HalfWritten, Entry::Second, Entry::Link,
              Record::None},
        Stale{"aBackupThatIsAFifo", Entry::HalfWritten, Entry::Second, Entry::Fifo, Record::None},
        Stale{"newContentThatIsAFolder", Entry::First, Entry::Folder, Entry::First, Record::None},
        Stale{"aLoneBackupOfAnEarlierVersion", Entry::Third, Entry::None, Entry::First,
              Record::None},
        Stale{"loneNewContentOfAnEarlierVersion", Entry::Third, Entry::Second, Entry::None,
              Record::None},
        Stale{"aRecordThatLinksElsewhere", Entry::First, Entry::None, Entry::First, Record::Link},
        Stale{"aRecordForAnotherFile", Entry::HalfWritten, Entry::Second, Entry::First,
              Record::ForAnotherFile},
        Stale{"aRecordOfOtherContent", Entry::HalfWritten, Entry::Second, Entry::First,
              Record::ForOtherContent},
        Stale{"aTornRecord", Entry::HalfWritten, Entry::Second, Entry::First, Record::Torn},
        Stale{"aBackupChangedAfterItsRecord", Entry::HalfWritten, Entry::Second, Entry::Changed,
              Record::Proper},
        Stale{"aDocumentEditedAfterTheRecord", Entry::Changed, Entry::Second, Entry::First,
              Record::Proper},
        Stale{"aLoneRecordBesideAnEditedDocument", Entry::Third, Entry::None, Entry::None,
              Record::Proper}),
    [](const testing::TestParamInfo<Stale>& row) { return row.param.name; });

// What a real rewrite cut short leaves is put right, but not once the
// document's file has been replaced by another (a copy put back by hand).
TEST(StaleSideFiles, ofARealRewriteArePutRightOnlyForTheirOwnFile) {
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced" : "same file");
        TemporaryFolder folder;
        const DocumentLayout layout(Layout::HardLinked, folder.path());
        layout.create(first());
        cutShortARewrite(layout.document(), "Three", first().size() / 2);
        const SideFiles sideFiles(layout.document());
        // Without a record the replaced case would not test what ties the side files to one file.
        ASSERT_TRUE(fileExists(sideFiles.record()));
        if (replaced) {
            const std::string bytes = readFile(layout.document());
            // Removes this name alone. The other hard link keeps the old inode in use, so the file
            // written next cannot be given the same number, though its name and bytes are the
            // same.
            std::filesystem::remove(layout.document());
            writeBytes(layout.document(), bytes);
        }
        const std::string listing = folder.listing();

        // Adds the same headline as the rewrite that was cut short. The expected second() holds
        // "Three" once, so the Add must not finish the old rewrite and then add the brief again.
        const AddResult result = runAdd(addArguments(layout.document(), "Three"));

        if (replaced) {
            EXPECT_EQ(result.status, 4);  // refused
            EXPECT_NE(result.errors.find(sideFiles.record()), std::string::npos) << result.errors;
            EXPECT_EQ(folder.listing(), listing);
            // The document is still half written here, so this backup is the whole copy of the old
            // version.
            EXPECT_TRUE(sameBytes(readFile(sideFiles.backup()), first()));
        } else {
            EXPECT_EQ(result.status, 0) << result.errors;
            EXPECT_TRUE(sameBytes(readFile(layout.document()), second()));
            EXPECT_EQ(folder.listing(), layout.namesAfterAnAdd());
        }
    }
}

// Names that only a temporary file could have, held by something else: a
// link (and what it points to), a folder, a FIFO. The sweep leaves them.
TEST(StaleSideFiles, sweepOnlyRegularTemporaryFiles) {
    TemporaryFolder folder;
    const std::string document = folder.file("Briefs.htm");
    const SideFiles sideFiles(document);
    writeBytes(folder.file("Elsewhere.htm"), "the user's");
    // The endings are six characters long, as many as mkostemp fills in, so that these names look
    // like real temporary ones.
    std::filesystem::create_symlink(folder.file("Elsewhere.htm"),
                                    sideFiles.temporaryPrefix() + "Link01");
    std::filesystem::create_directory(sideFiles.temporaryPrefix() + "Fold01");
    ASSERT_EQ(::mkfifo((sideFiles.temporaryPrefix() + "Fifo01").c_str(), 0600), 0);
    // The one regular file among the four, and the one name that the expected listing leaves out.
    writeBytes(sideFiles.temporaryPrefix() + "File01", "a killed Add's");

    const AddResult result = runAdd(addArguments(document, "Next"));

    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(folder.listing(),
              ".Briefs.htm.tessaril-Fifo01 .Briefs.htm.tessaril-Fold01 "
              ".Briefs.htm.tessaril-Link01 " +
                  undoFilesOf("Briefs.htm") + " Briefs.htm Elsewhere.htm");
    // Shows that the sweep did not reach through the link to its target.
    EXPECT_EQ(readBytes(folder.file("Elsewhere.htm")), "the user's");
}

}  // namespace
}  // namespace tessaril::test
