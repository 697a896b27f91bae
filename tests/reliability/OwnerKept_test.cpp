// Another user's document, writable by this one, in a folder both may write:
// a rename would give the document to whoever made the Add, so the new content
// is written into the document itself, with a backup meanwhile. Where the
// folder takes no new file, the Add is refused rather than done without one.
// Needs root to lay out and to run tessaril-add as another user.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "AddProgram.h"
#include "DocumentLayout.h"
#include "support/Files.h"
#include "support/TemporaryFolder.h"

namespace tessaril::test {
namespace {

constexpr uid_t kOtherUser = 65534;  // nobody
constexpr gid_t kOtherGroup = 65534;

class OwnerKept : public testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "only root can run an Add as another user";
        }
        old_ = addedTo("", "First");
        writeBytes(document_, old_);
        ASSERT_EQ(::chmod(document_.c_str(), 0666), 0);
    }

    [[nodiscard]] AddResult addAsOtherUser() const {
        AddProcess::Options options;
        options.user = kOtherUser;
        options.group = kOtherGroup;
        return runAdd(addArguments(document_, "Second"), options);
    }

    TemporaryFolder folder_;
    std::string document_ = folder_.file("Briefs.htm");
    std::string old_;
};

TEST_F(OwnerKept, anotherUsersDocumentIsRewrittenInPlaceAndKeepsItsOwner) {
    ASSERT_EQ(::chmod(folder_.path().c_str(), 0777), 0);
    struct stat before {};
    ASSERT_EQ(::stat(document_.c_str(), &before), 0);

    const AddResult result = addAsOtherUser();

    ASSERT_EQ(result.status, 0) << result.errors;
    struct stat after {};
    ASSERT_EQ(::stat(document_.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, 0u);
    EXPECT_EQ(after.st_gid, 0u);
    EXPECT_EQ(after.st_mode & 07777, 0666u);
    EXPECT_TRUE(sameBytes(readFile(document_), addedTo(old_, "Second")));
    EXPECT_EQ(folder_.listing(), undoFilesOf("Briefs.htm") + " Briefs.htm");
}

TEST_F(OwnerKept, aFolderThatTakesNoNewFileRefusesTheAdd) {
    ASSERT_EQ(::chmod(folder_.path().c_str(), 0755), 0);

    const AddResult result = addAsOtherUser();

    EXPECT_EQ(result.status, 3);
    EXPECT_NE(result.errors.find("Permission denied"), std::string::npos) << result.errors;
    EXPECT_NE(result.errors.find(folder_.path()), std::string::npos) << result.errors;
    EXPECT_TRUE(sameBytes(readFile(document_), old_));
    EXPECT_EQ(folder_.listing(), "Briefs.htm");
}

}  // namespace
}  // namespace tessaril::test
