/*
 * Checks, against real files in a temporary folder, what an Add leaves on disk. The tests of a
 * whole Add go through runAddCommand with a form that needs no screen, then compare the document
 * byte for byte with a stored sample or look at the warning given. The tests of the hold and of
 * abandoned writing call openForAdd themselves, keep the object it returns, and let it go without
 * a commit.
 */
#include "platform/FileDocumentStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "briefs/AddCommand.h"
#include "support/Files.h"
#include "support/TemporaryFolder.h"

namespace tessaril {
namespace {

// Takes the dialog's place: the command gets the brief by reference from `fields`, `updateData`
// has nothing to move, and a warning is kept as its first and third texts with a space between.
class SilentForm : public BriefForm {
public:
    BriefFields brief;
    std::string lastWarning;
    BriefFields& fields() override { return brief; }
    void updateData(bool) override {}
    void showWarning(std::string_view text, std::string_view, std::string_view detail) override {
        lastWarning = std::string(text) + " " + std::string(detail);
    }
};

class FileDocumentStoreTest : public testing::Test {
protected:
    test::TemporaryFolder folder;
    std::string document = folder.file("Briefs.htm");
    FileDocumentStore store;

    // Each call has a fresh form, so one Add reaches the next only through the file and the shared
    // store. Number "2" gives the fields "B2", "H2" and "S2".
    AddOutcome add(const std::string& path, std::string number) {
        SilentForm form;
        form.brief = {path, "B" + number, "H" + number, "S" + number};
        return runAddCommand(form, path, store);
    }
};

TEST_F(FileDocumentStoreTest, buildsTheDocumentBriefByBriefOnDisk) {
    ASSERT_EQ(add(document, "1"), AddOutcome::Added);
    EXPECT_TRUE(test::sameBytes(test::readBytes(document),
                                test::readBytes(test::dataFile("first-brief.htm"))));
    ASSERT_EQ(add(document, "2"), AddOutcome::Added);
    EXPECT_TRUE(test::sameBytes(test::readBytes(document),
                                test::readBytes(test::dataFile("second-brief.htm"))));
    ASSERT_EQ(add(document, "3"), AddOutcome::Added);
    EXPECT_TRUE(test::sameBytes(test::readBytes(document),
                                test::readBytes(test::dataFile("third-brief.htm"))));
    EXPECT_EQ(folder.listing(), "Briefs.htm");
}

TEST_F(FileDocumentStoreTest, givesAnEmptyDocumentTheFirstBriefLayout) {
    test::writeBytes(document, "");
    ASSERT_EQ(add(document, "1"), AddOutcome::Added);
    EXPECT_TRUE(test::sameBytes(test::readBytes(document),
                                test::readBytes(test::dataFile("first-brief.htm"))));
}

TEST_F(FileDocumentStoreTest, leavesNothingOfALongerOldDocument) {
    std::string old;
    for (int i = 0; i < 1000; ++i) {
        old += "<link rel=\"stylesheet\" href=\"old.css\">\r\n";
    }
    // 1000 lines of 40 bytes, so 40,000 bytes; a tail of them left behind the new document would
    // fail the comparison.
    test::writeBytes(document, old);
    ASSERT_EQ(add(document, "1"), AddOutcome::Added);
    EXPECT_TRUE(test::sameBytes(test::readBytes(document),
                                test::readBytes(test::dataFile("first-brief.htm"))));
}

TEST_F(FileDocumentStoreTest, createsNothingInAMissingFolder) {
    SilentForm form;
    form.brief.headline = "H";
    const std::string path = folder.file("missing/Briefs.htm");
    EXPECT_EQ(runAddCommand(form, path, store), AddOutcome::OpenFailed);
    EXPECT_EQ(form.lastWarning,
              "Failed to open output file for writing. " + path + ": No such file or directory");
    EXPECT_EQ(folder.listing(), "");
}

TEST_F(FileDocumentStoreTest, keepsPermissionBitsAndSymbolicLinks) {
    test::writeBytes(document, "");
    ASSERT_EQ(::chmod(document.c_str(), 0640), 0);
    const std::string link = folder.file("link.htm");
    // The target is relative, so it is found from the link's own folder. An Add that put a new
    // file in the link's place would turn the link into a plain file, which lstat below would
    // show.
    ASSERT_EQ(::symlink("Briefs.htm", link.c_str()), 0);

    ASSERT_EQ(add(link, "1"), AddOutcome::Added);

    struct stat status {};
    ASSERT_EQ(::lstat(link.c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    ASSERT_EQ(::stat(document.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_TRUE(test::sameBytes(test::readBytes(document),
                                test::readBytes(test::dataFile("first-brief.htm"))));
}

TEST_F(FileDocumentStoreTest, refusesASecondHoldUntilTheFirstIsReleased) {
    test::writeBytes(document, "old");
    std::string reason;
    auto first = store.openForAdd(document, reason);
    ASSERT_TRUE(first);

    // A lock that belongs to the process as a whole, such as a POSIX record lock from fcntl, would
    // let this second open through, as both come from one process.
    EXPECT_FALSE(store.openForAdd(document, reason));
    EXPECT_EQ(reason, "it is in use by another copy of Tessaril");

    first.reset();
    // The object returned here dies at the end of the statement with nothing written, so the old
    // bytes must still be there.
    EXPECT_TRUE(store.openForAdd(document, reason));
    EXPECT_EQ(test::readBytes(document), "old");
}

TEST_F(FileDocumentStoreTest, anUncommittedAddLeavesAMissingDocumentMissing) {
    std::string reason;
    auto rewrite = store.openForAdd(document, reason);
    ASSERT_TRUE(rewrite);
    rewrite->write("half a document");
    rewrite.reset();
    // Neither the document nor a helper file may remain.
    EXPECT_EQ(folder.listing(), "");
}

TEST_F(FileDocumentStoreTest, anUncommittedAddLeavesTheOldBytes) {
    test::writeBytes(document, "old\r\n");
    std::string reason;
    auto rewrite = store.openForAdd(document, reason);
    ASSERT_TRUE(rewrite);
    rewrite->write("new");
    rewrite.reset();
    EXPECT_EQ(test::readBytes(document), "old\r\n");
    EXPECT_EQ(folder.listing(), "Briefs.htm");
}

}  // namespace
}  // namespace tessaril
