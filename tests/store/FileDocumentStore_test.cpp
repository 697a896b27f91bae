/*
 * Runs real Adds and bare edits on files in a temporary folder, then compares the document's bytes
 * and the folder's listing. addBrief works through the store, which hands out an edit for a
 * document; while that edit lives the document is held, and destroying it uncommitted leaves the
 * disk as it was. The expected pages are data files, compared byte for byte.
 */
#include "store/FileDocumentStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/addBrief.h"
#include "support/Files.h"
#include "support/TemporaryFolder.h"

namespace tessaril {
namespace {

class FileDocumentStoreTest : public testing::Test {
protected:
    test::TemporaryFolder folder;
    std::string document = folder.file("Briefs.htm");
    FileDocumentStore store;

    // For number "2" the brief is H2, B2 and S2, the texts that the expected pages hold.
    Outcome::Kind add(const std::string& path, const std::string& number) {
        return addBrief({"H" + number, "B" + number, "S" + number}, path, store).kind;
    }
};

TEST_F(FileDocumentStoreTest, buildsTheDocumentBriefByBriefOnDisk) {
    ASSERT_EQ(add(document, "1"), Outcome::Kind::Done);
    EXPECT_TRUE(test::sameBytes(test::readBytes(document),
                                test::readBytes(test::dataFile("first-brief.htm"))));
    // Each Add builds on the page left by the one before, hence the ASSERT: after a failed Add the
    // later comparisons would mean nothing.
    ASSERT_EQ(add(document, "2"), Outcome::Kind::Done);
    EXPECT_TRUE(test::sameBytes(test::readBytes(document),
                                test::readBytes(test::dataFile("second-brief.htm"))));
    ASSERT_EQ(add(document, "3"), Outcome::Kind::Done);
    EXPECT_TRUE(test::sameBytes(test::readBytes(document),
                                test::readBytes(test::dataFile("third-brief.htm"))));
    // Besides the document, only its undo files may remain after the three Adds.
    EXPECT_EQ(folder.listing(), test::undoFilesOf("Briefs.htm") + " Briefs.htm");
}

TEST_F(FileDocumentStoreTest, givesAnEmptyDocumentTheFirstBriefLayout) {
    test::writeBytes(document, "");
    ASSERT_EQ(add(document, "1"), Outcome::Kind::Done);
    EXPECT_TRUE(test::sameBytes(test::readBytes(document),
                                test::readBytes(test::dataFile("first-brief.htm"))));
}

TEST_F(FileDocumentStoreTest, leavesNothingOfALongerOldDocument) {
    std::string old;
    for (int i = 0; i < 1000; ++i) {
        // Each line is 40 bytes, so the old document has 40,000: written over without being cut to
        // its new length, it would keep its tail after the new page.
        old += "<link rel=\"stylesheet\" href=\"old.css\">\r\n";
    }
    test::writeBytes(document, old);
    ASSERT_EQ(add(document, "1"), Outcome::Kind::Done);
    EXPECT_TRUE(test::sameBytes(test::readBytes(document),
                                test::readBytes(test::dataFile("first-brief.htm"))));
}

TEST_F(FileDocumentStoreTest, createsNothingInAMissingFolder) {
    const Outcome outcome = addBrief({"H", "", ""}, folder.file("missing/Briefs.htm"), store);
    EXPECT_EQ(outcome.kind, Outcome::Kind::OpenFailed);
    EXPECT_EQ(outcome.reason, "No such file or directory");
    EXPECT_EQ(folder.listing(), "");
}

TEST_F(FileDocumentStoreTest, keepsPermissionBitsAndSymbolicLinks) {
    test::writeBytes(document, "");
    ASSERT_EQ(::chmod(document.c_str(), 0640), 0);
    const std::string link = folder.file("link.htm");
    // The target is relative, so it resolves against the link's own folder.
    ASSERT_EQ(::symlink("Briefs.htm", link.c_str()), 0);

    ASSERT_EQ(add(link, "1"), Outcome::Kind::Done);

    struct stat status {};
    // lstat looks at the link itself, to show that no regular file took its place; the stat below
    // follows it to the document.
    ASSERT_EQ(::lstat(link.c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    ASSERT_EQ(::stat(document.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_TRUE(test::sameBytes(test::readBytes(document),
                                test::readBytes(test::dataFile("first-brief.htm"))));
}

TEST_F(FileDocumentStoreTest, refusesASecondHoldUntilTheFirstIsReleased) {
    test::writeBytes(document, "old");
    auto first = store.beginEdit(document);

    // The hold counts even against the same store in the same process.
    EXPECT_THROW((void)store.beginEdit(document), DocumentBusy);

    // The edit owns the hold, so destroying it is the release. The edit begun in the next
    // statement is a temporary, and lets go when that statement ends.
    first.reset();
    EXPECT_NO_THROW((void)store.beginEdit(document));
    EXPECT_EQ(test::readBytes(document), "old");
}

TEST_F(FileDocumentStoreTest, anUncommittedAddLeavesAMissingDocumentMissing) {
    auto edit = store.beginEdit(document);
    // Text inserted but not committed must not reach the document, nor leave any file in the
    // folder.
    edit->newDocument().insert("half a document");
    edit.reset();
    EXPECT_EQ(folder.listing(), "");
}

TEST_F(FileDocumentStoreTest, anUncommittedAddLeavesTheOldBytes) {
    test::writeBytes(document, "old\r\n");
    auto edit = store.beginEdit(document);
    edit->newDocument().insert("new");
    edit.reset();
    EXPECT_EQ(test::readBytes(document), "old\r\n");
    EXPECT_EQ(folder.listing(), "Briefs.htm");
}

}  // namespace
}  // namespace tessaril
