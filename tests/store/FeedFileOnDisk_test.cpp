#include "store/FeedFileOnDisk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/DocumentStore.h"
#include "core/feed/FeedXml.h"
#include "core/startFeed.h"
#include "store/FileDocumentStore.h"
#include "store/SideFileRecord.h"
#include "store/SideFiles.h"
#include "support/CaseName.h"
#include "support/FailingSystemCalls.h"
#include "support/Files.h"
#include "support/TemporaryFolder.h"

namespace tessaril {
namespace {

using test::FailingSystemCalls;

constexpr uid_t kOtherUser = 65534;  // nobody
constexpr gid_t kOtherGroup = 65534;

// What the feed's file carries besides its bytes.
enum class Shape { Plain, SecondLink, UserAttribute, OwnerNotToBeGiven };

class FeedOnDisk {
public:
    FeedOnDisk() {
        FileDocumentStore store;
        if (startFeed(document_, store).kind != Outcome::Kind::Done) {
            throw std::runtime_error("cannot start the feed");
        }
        FeedFileOnDisk file(document_);
        Feed feed = file.read();
        addEntry(feed,
                 {"urn:uuid:1", "First", "2026-01-02T03:04:05Z", "Briefs.htm#B000", "<p>Rain</p>"});
        file.replace(feed);
        old_ = test::readBytes(path_);
        feed_ = readFeed(old_);
        added_ = feed_;
        addEntry(added_, {"urn:uuid:2", "Second", "2026-01-02T03:04:06Z", "Briefs.htm#B001",
                          "<p>Snow</p>"});
    }

    // Empty if the shape can be given here, else why not.
    [[nodiscard]] std::string give(Shape shape) const {
        switch (shape) {
            case Shape::Plain:
                break;
            case Shape::SecondLink:
                std::filesystem::create_hard_link(path_, secondName_);
                break;
            case Shape::UserAttribute:
                if (::setxattr(path_.c_str(), "user.tessaril.test", "kept", 4, 0) != 0) {
                    return "no user attributes here";
                }
                break;
            case Shape::OwnerNotToBeGiven:
                if (::geteuid() != 0 || ::chown(path_.c_str(), kOtherUser, kOtherGroup) != 0) {
                    return "only root can give a file to another user";
                }
                break;
        }
        return {};
    }

    // One update of the feed, as an Add makes it: the feed read, then replaced.
    void update() const {
        FeedFileOnDisk file(document_);
        (void)file.read();
        file.replace(added_);
    }

    // The feed as the next operation finds it, after what it puts right.
    // The feed as the next operation reads it, written out again: entries that
    // it keeps as they were written are then compared as what they hold.
    [[nodiscard]] std::string readByTheNext() const {
        FeedFileOnDisk file(document_);
        file.removeLeftoverTemporaries();
        return writeFeed(file.read());
    }

    // The names beside the feed that are the program's.
    [[nodiscard]] std::string sideFilesLeft() const {
        std::string names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(".Briefs.atom.")) {
                names += name + " ";
            }
        }
        return names;
    }

    test::TemporaryFolder folder_;
    std::string document_ = folder_.file("Briefs.htm");
    std::string path_ = folder_.file("Briefs.atom");
    std::string secondName_ = folder_.file("Copy.atom");
    std::string old_;
    Feed feed_;   // as old_ holds it
    Feed added_;  // with one entry more
};

struct ShapeCase {
    const char* name;
    Shape shape;
    bool inItsOwnFile;
};

void PrintTo(const ShapeCase& row, std::ostream* out) {
    *out << row.name;
}

class FeedFileOnDiskShapes : public testing::TestWithParam<ShapeCase> {};

// A rename would lose the other link, the attribute or the owner: the new feed
// goes into the feed's own file instead, and nothing is left beside it.
TEST_P(FeedFileOnDiskShapes, areKeptByARewriteInTheFeedsOwnFile) {
    const FeedOnDisk feed;
    if (const std::string why = feed.give(GetParam().shape); !why.empty()) {
        GTEST_SKIP() << why;
    }
    struct stat before {};
    ASSERT_EQ(::stat(feed.path_.c_str(), &before), 0);

    // Where the owner cannot be given, as for a process that is not root.
    FailingSystemCalls calls(FailingSystemCalls::Call::Fchown, EPERM);
    {
        const SystemCallsOverride override(calls);
        feed.update();
    }

    EXPECT_EQ(calls.fired(), GetParam().shape == Shape::OwnerNotToBeGiven);
    struct stat after {};
    ASSERT_EQ(::stat(feed.path_.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino == before.st_ino, GetParam().inItsOwnFile);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(readFeed(test::readBytes(feed.path_)), feed.added_);
    if (GetParam().shape == Shape::SecondLink) {
        EXPECT_EQ(test::readBytes(feed.secondName_), test::readBytes(feed.path_));
    }
    if (GetParam().shape == Shape::UserAttribute) {
        char value[8] = {};
        EXPECT_EQ(::getxattr(feed.path_.c_str(), "user.tessaril.test", value, sizeof value), 4);
    }
    EXPECT_EQ(feed.sideFilesLeft(), "");
}

const ShapeCase kShapes[] = {
    {"aPlainFileIsRenamedOver", Shape::Plain, false},
    {"aSecondLink", Shape::SecondLink, true},
    {"aUserAttribute", Shape::UserAttribute, true},
    {"anOwnerNotToBeGiven", Shape::OwnerNotToBeGiven, true},
};

INSTANTIATE_TEST_SUITE_P(Shapes, FeedFileOnDiskShapes, testing::ValuesIn(kShapes), test::caseName);

struct FaultCase {
    const char* name;
    Shape shape;
    bool persistent;
};

void PrintTo(const FaultCase& row, std::ostream* out) {
    *out << row.name;
}

class FeedFileOnDiskFaults : public testing::TestWithParam<FaultCase> {};

// Each call of an update fails in turn, the first, the second and so on until
// one gets through: the feed then holds its old or its new entries whole, or
// what is left beside it lets the next operation put it right, which leaves
// nothing beside it.
TEST_P(FeedFileOnDiskFaults, leaveTheFeedOldOrNewAfterEachFailingCall) {
    const FeedOnDisk feed;
    if (const std::string why = feed.give(GetParam().shape); !why.empty()) {
        GTEST_SKIP() << why;
    }
    for (int failing = 1;; ++failing) {
        SCOPED_TRACE("call " + std::to_string(failing));
        test::writeBytes(feed.path_, feed.old_);  // in its file: the link and attribute stay
        FailingSystemCalls calls(FailingSystemCalls::Call::Any, EIO, failing,
                                 GetParam().persistent);
        bool failed = false;
        {
            const SystemCallsOverride override(calls);
            try {
                feed.update();
            } catch (const std::system_error&) {
                failed = true;
            }
        }
        if (!calls.fired()) {
            EXPECT_FALSE(failed);
            EXPECT_EQ(readFeed(test::readBytes(feed.path_)), feed.added_);
            break;
        }
        if (feed.sideFilesLeft().empty()) {
            const std::string now = test::readBytes(feed.path_);
            EXPECT_TRUE(now == feed.old_ || readFeed(now) == feed.added_);
        }
        std::optional<std::string> next;
        EXPECT_NO_THROW(next = feed.readByTheNext());
        EXPECT_TRUE(next == writeFeed(feed.feed_) || next == writeFeed(feed.added_));
        EXPECT_EQ(feed.sideFilesLeft(), "");
        if (GetParam().shape == Shape::SecondLink) {
            EXPECT_EQ(test::readBytes(feed.secondName_), test::readBytes(feed.path_));
        }
        if (testing::Test::HasFailure()) {
            break;
        }
    }
}

const FaultCase kFaults[] = {
    {"onceInAFeedWithASecondLink", Shape::SecondLink, false},
    {"fromThenOnInAFeedWithASecondLink", Shape::SecondLink, true},
    {"onceInAFeedWithAnAttribute", Shape::UserAttribute, false},
    {"fromThenOnInAFeedWithAnAttribute", Shape::UserAttribute, true},
    {"onceInAPlainFeed", Shape::Plain, false},
};

INSTANTIATE_TEST_SUITE_P(EveryCall, FeedFileOnDiskFaults, testing::ValuesIn(kFaults),
                         test::caseName);

// Side files beside the feed that no rewrite of it left (a record of another
// file) prove nothing: the feed is not read, and every one of them stays.
TEST(FeedFileOnDisk, keepsSideFilesThatProveNothingAndIsNotRead) {
    const FeedOnDisk feed;
    const SideFiles sideFiles(feed.path_);
    test::writeBytes(sideFiles.backup(), "an older feed");
    SideFileRecord record;
    record.device = 1;
    record.inode = 2;
    {
        const FileDescriptor file(
            ::open(sideFiles.record().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        ASSERT_TRUE(file.isOpen());
        writeSideFileRecord(file.get(), sideFiles.record(), record);
    }

    FeedFileOnDisk file(feed.document_);
    EXPECT_THROW((void)file.read(), DocumentRefused);
    EXPECT_EQ(test::readBytes(feed.path_), feed.old_);
    EXPECT_EQ(test::readBytes(sideFiles.backup()), "an older feed");
    EXPECT_TRUE(test::fileExists(sideFiles.record()));
}

// A feed as this program wrote it is read without its entries parsed again
// (each kept as written); one edited since, even with the proof of its old
// bytes left at its end, is parsed whole, and its edit read as it stands.
TEST(FeedFileOnDisk, readsAFeedEditedSinceItWasWrittenAsItStands) {
    const FeedOnDisk feed;
    const Feed asWritten = FeedFileOnDisk(feed.document_).read();
    ASSERT_EQ(asWritten.entries.size(), 1U);
    EXPECT_EQ(asWritten.entries[0].link, "Briefs.htm#B000");
    EXPECT_NE(asWritten.entries[0].written, "");
    EXPECT_EQ(writeFeed(asWritten), writeFeed(feed.feed_));

    std::string edited = feed.old_;
    edited.replace(edited.find(">First<"), 7, ">Edited<");
    test::writeBytes(feed.path_, edited);
    const Feed asEdited = FeedFileOnDisk(feed.document_).read();
    ASSERT_EQ(asEdited.entries.size(), 1U);
    EXPECT_EQ(asEdited.entries[0].title, "Edited");
    EXPECT_EQ(asEdited.entries[0].written, "");
}

}  // namespace
}  // namespace tessaril
