// What the feed keeps through an Add, as the page does: a user attribute, an
// access control list, a second hard link (both names show the new feed) and
// its owner, also when the Add is run by another user whom the feed's mode or
// its access control list lets write it, and who cannot give a file away.
// Nothing is left beside it. The owner's cases need root, to lay out and to
// run tessaril-add as another user.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "AddProgram.h"
#include "support/CaseName.h"
#include "support/Files.h"
#include "support/TemporaryFolder.h"

namespace tessaril::test {
namespace {

constexpr uid_t kOtherUser = 65534;  // nobody
constexpr gid_t kOtherGroup = 65534;
constexpr const char* kUserAttribute = "user.tessaril.test";
constexpr const char* kAccessList = "system.posix_acl_access";

// An access control list as the kernel keeps it: read and write for the
// owner, the other user and the mask, read for the group and others.
std::string accessListGivingTheOtherUserWrites() {
    std::string bytes;
    const auto append = [&bytes](std::uint32_t value, std::size_t size) {
        for (std::size_t index = 0; index < size; ++index) {
            bytes.push_back(static_cast<char>((value >> (8U * index)) & 0xFFU));
        }
    };
    const auto entry = [&append](std::uint32_t tag, std::uint32_t permissions, std::uint32_t id) {
        append(tag, 2);
        append(permissions, 2);
        append(id, 4);
    };
    constexpr std::uint32_t kNoId = 0xFFFFFFFFU;
    append(2, 4);                // the format's version
    entry(0x01, 6, kNoId);       // the owner
    entry(0x02, 6, kOtherUser);  // a named user
    entry(0x04, 4, kNoId);       // the group
    entry(0x10, 6, kNoId);       // the mask
    entry(0x20, 4, kNoId);       // others
    return bytes;
}

// What the feed's file carries that a rename would lose.
enum class Shape { UserAttribute, AccessList, SecondLink, OtherUsersFeed, WritableByAll };

struct Case {
    const char* name;
    Shape shape;
    bool byAnotherUser;  // root's page and feed, in a folder where anyone may make files
};

void PrintTo(const Case& row, std::ostream* out) {
    *out << row.name;
}

std::optional<std::string> attribute(const std::string& path, const char* name) {
    char value[256] = {};
    const ssize_t size = ::getxattr(path.c_str(), name, value, sizeof value);
    if (size < 0) {
        return std::nullopt;
    }
    return std::string(value, static_cast<std::size_t>(size));
}

class FeedKept : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        const Shape shape = GetParam().shape;
        if ((shape == Shape::OtherUsersFeed || GetParam().byAnotherUser) && ::geteuid() != 0) {
            GTEST_SKIP() << "only root can give a file to another user";
        }
        ASSERT_EQ(runAdd({"--document", document_, "--start-feed"}).status, 0);
        ASSERT_EQ(runAdd(addArguments(document_, "First")).status, 0);
        if (GetParam().byAnotherUser) {
            ASSERT_EQ(::chmod(folder_.path().c_str(), 0777), 0);
            ASSERT_EQ(::chmod(document_.c_str(), 0666), 0);
        }
        std::string why;
        ASSERT_NO_FATAL_FAILURE(layOut(shape, why));
        if (!why.empty()) {
            GTEST_SKIP() << why;
        }
        ASSERT_EQ(::stat(feed_.c_str(), &before_), 0);
    }

    // Gives the feed its shape; `why` says why it cannot be given here.
    void layOut(Shape shape, std::string& why) {
        const auto setAttribute = [&](const char* name, const std::string& value) {
            if (::setxattr(feed_.c_str(), name, value.data(), value.size(), 0) != 0) {
                why = std::string("no ") + name + " here: " + std::strerror(errno);
            }
            attributeName_ = name;
            attributeValue_ = value;
        };
        switch (shape) {
            case Shape::UserAttribute:
                setAttribute(kUserAttribute, "kept");
                break;
            case Shape::AccessList:
                setAttribute(kAccessList, accessListGivingTheOtherUserWrites());
                break;
            case Shape::SecondLink:
                ASSERT_EQ(::link(feed_.c_str(), secondName_.c_str()), 0);
                break;
            case Shape::OtherUsersFeed:
                ASSERT_EQ(::chown(feed_.c_str(), kOtherUser, kOtherGroup), 0);
                break;
            case Shape::WritableByAll:
                ASSERT_EQ(::chmod(feed_.c_str(), 0666), 0);
                break;
        }
    }

    [[nodiscard]] AddResult add() const {
        AddProcess::Options options;
        if (GetParam().byAnotherUser) {
            options.user = kOtherUser;
            options.group = kOtherGroup;
        }
        return runAdd(addArguments(document_, "Rain"), options);
    }

    TemporaryFolder folder_;
    std::string document_ = folder_.file("Briefs.htm");
    std::string feed_ = folder_.file("Briefs.atom");
    std::string secondName_ = folder_.file("Copy.atom");
    const char* attributeName_ = nullptr;
    std::string attributeValue_;
    struct stat before_ {};
};

TEST_P(FeedKept, keepsWhatItsFileCarriesThroughAnAdd) {
    const AddResult added = add();

    ASSERT_EQ(added.status, 0) << added.errors;
    EXPECT_EQ(added.errors, "");
    const std::string feed = readBytes(feed_);
    EXPECT_NE(feed.find(">Rain</title>"), std::string::npos);
    EXPECT_NE(feed.find(">First</title>"), std::string::npos);
    struct stat after {};
    ASSERT_EQ(::stat(feed_.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, before_.st_uid);
    EXPECT_EQ(after.st_gid, before_.st_gid);
    EXPECT_EQ(after.st_mode & 07777, before_.st_mode & 07777);
    if (attributeName_ != nullptr) {
        EXPECT_EQ(attribute(feed_, attributeName_), attributeValue_);
    }
    switch (GetParam().shape) {
        case Shape::SecondLink:
            EXPECT_EQ(after.st_ino, before_.st_ino);
            EXPECT_EQ(after.st_nlink, 2u);
            EXPECT_EQ(readBytes(secondName_), feed);
            break;
        case Shape::OtherUsersFeed:
            EXPECT_EQ(after.st_uid, kOtherUser);
            break;
        default:
            break;
    }
    if (GetParam().byAnotherUser) {
        EXPECT_EQ(after.st_ino, before_.st_ino);
        EXPECT_EQ(after.st_uid, 0u);
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
        EXPECT_FALSE(entry.path().filename().string().starts_with(".Briefs.atom"))
            << entry.path() << " is left beside the feed";
    }
}

const Case kCases[] = {
    {"aUserAttribute", Shape::UserAttribute, false},
    {"anAccessControlList", Shape::AccessList, false},
    {"aSecondHardLink", Shape::SecondLink, false},
    {"anotherUsersOwnership", Shape::OtherUsersFeed, false},
    {"itsOwnerWhenAnotherUserMayWriteIt", Shape::WritableByAll, true},
    {"itsOwnerAndTheListThatLetsAnotherUserWriteIt", Shape::AccessList, true},
};

INSTANTIATE_TEST_SUITE_P(Shapes, FeedKept, testing::ValuesIn(kCases), caseName);

// A user whom the feed does not let write it does not get it by a rename
// either: the page gets the brief, the feed stays root's as it was, and the
// Add says why it was not updated.
TEST(FeedKept, fromAUserWhoMayNotWriteItIsLeftAsItIsAndTold) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can run an Add as another user";
    }
    TemporaryFolder folder;
    const std::string document = folder.file("Briefs.htm");
    const std::string feed = folder.file("Briefs.atom");
    ASSERT_EQ(runAdd({"--document", document, "--start-feed"}).status, 0);
    ASSERT_EQ(runAdd(addArguments(document, "First")).status, 0);
    ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
    ASSERT_EQ(::chmod(document.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(feed.c_str(), 0644), 0);
    const std::string before = readBytes(feed);
    AddProcess::Options options;
    options.user = kOtherUser;
    options.group = kOtherGroup;

    const AddResult added = runAdd(addArguments(document, "Rain"), options);

    EXPECT_EQ(added.status, 0) << added.errors;
    EXPECT_NE(added.errors.find("Feed not updated"), std::string::npos) << added.errors;
    EXPECT_NE(added.errors.find(feed + ": Permission denied"), std::string::npos) << added.errors;
    EXPECT_NE(readBytes(document).find("<h1>Rain</h1>"), std::string::npos);
    EXPECT_EQ(readBytes(feed), before);
    struct stat after {};
    ASSERT_EQ(::stat(feed.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, 0u);
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        EXPECT_FALSE(entry.path().filename().string().starts_with(".Briefs.atom"))
            << entry.path() << " is left beside the feed";
    }
}

}  // namespace
}  // namespace tessaril::test
