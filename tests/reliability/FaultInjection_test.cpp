// Makes each file-system call of an Add fail in turn, the first one, then the
// second, and so on until the Add gets through untouched, and checks after
// every failure that the document holds exactly its old or exactly its new
// bytes, that the user was told which file and why, and that the next Add
// leaves nothing behind. CI runs as root, where permissions never fail, so
// every errno is injected.

#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "AddProgram.h"
#include "CutShortRewrite.h"
#include "DocumentLayout.h"
#include "ShortWritingSystemCalls.h"
#include "store/SideFiles.h"
#include "support/FailingSystemCalls.h"
#include "support/Files.h"
#include "support/TemporaryFolder.h"

namespace tessaril::test {
namespace {

using CallKind = FailingSystemCalls::Call;

enum class Persistence { Once, FromThenOn };

struct Fault {
    CallKind kind;
    int error;
};

struct FaultCase {
    Fault fault;
    Layout layout;
    Persistence persistence;
};

std::string errnoName(int error) {
    const char* name = ::strerrorname_np(error);
    return name ? name : std::to_string(error);
}

std::string nameOf(const FaultCase& c) {
    return std::string(nameOf(c.fault.kind)) + "_" + errnoName(c.fault.error) + "_" +
           std::string(nameOf(c.layout)) +
           (c.persistence == Persistence::Once ? "_Once" : "_FromThenOn");
}

// Reads and writes go through the text file's large buffer, so these get a
// document of several buffers, to fail in the middle of one as well.
bool needsLargeDocument(CallKind kind) {
    return kind == CallKind::Read || kind == CallKind::Write;
}

// A new document is synced in the background only every few megabytes.
bool needsSyncsInTheBackground(CallKind kind) {
    return kind == CallKind::AioFsync;
}

// The old document, and what one and two more Adds make of it.
struct Versions {
    std::string old;
    std::string added;
    std::string addedTwice;
};

Versions versionsOf(std::string old) {
    Versions versions;
    versions.added = addedTo(old, "Fault");
    versions.addedTwice = addedTo(versions.added, "Fault");
    versions.old = std::move(old);
    return versions;
}

const Versions& smallDocument() {
    static const Versions versions = versionsOf(addedTo(addedTo("", "First"), "Second"));
    return versions;
}

std::string longStory(std::size_t size) {
    std::string story;
    for (int line = 0; story.size() < size; ++line) {
        story += "Line " + std::to_string(line) + " of a long story.\n";
    }
    return story;
}

const Versions& largeDocument() {
    static const Versions versions = versionsOf(documentWithStory(longStory(3u << 19)));
    return versions;
}

const Versions& documentSyncedBehind() {
    static const Versions versions = versionsOf(documentWithStory(longStory(9u << 20)));
    return versions;
}

const Versions& documentFor(CallKind kind) {
    if (needsSyncsInTheBackground(kind)) {
        return documentSyncedBehind();
    }
    return needsLargeDocument(kind) ? largeDocument() : smallDocument();
}

std::string caseName(const testing::TestParamInfo<FaultCase>& info) {
    return nameOf(info.param);
}

void PrintTo(const FaultCase& row, std::ostream* out) {
    *out << nameOf(row);
}

class FaultInjection : public testing::TestWithParam<FaultCase> {
protected:
    void SetUp() override {
        if (const std::string why =
                DocumentLayout::unavailableBecause(GetParam().layout, folder_.path());
            !why.empty()) {
            GTEST_SKIP() << why;
        }
        if (needsSyncsInTheBackground(GetParam().fault.kind) && isOnTmpfs(folder_.path())) {
            GTEST_SKIP() << folder_.path() << " is on tmpfs, where nothing is synced behind";
        }
    }

    // What the user must have been told for this fault.
    [[nodiscard]] std::string expectedReason() const {
        const int error = GetParam().fault.error;
        return error == EWOULDBLOCK ? "in use" : std::strerror(error);
    }

    TemporaryFolder folder_;
    DocumentLayout layout_{GetParam().layout, folder_.path()};
};

TEST_P(FaultInjection, leavesTheDocumentOldOrNewAfterEachFailingCall) {
    const FaultCase& param = GetParam();
    const Versions& versions = documentFor(param.fault.kind);
    const std::string old = param.layout == Layout::Missing ? "" : versions.old;
    const std::string added =
        param.layout == Layout::Missing ? addedTo("", "Fault") : versions.added;
    const std::string addedTwice =
        param.layout == Layout::Missing ? addedTo(added, "Fault") : versions.addedTwice;
    const SideFiles sideFiles(layout_.document());
    const bool persistent = param.persistence == Persistence::FromThenOn;
    const bool litterAllowed =
        param.fault.kind == CallKind::Unlink || param.fault.kind == CallKind::Any;

    int runs = 0;
    int keptOld = 0;
    int keptNew = 0;
    int keptBackup = 0;
    constexpr int kMostCalls = 10000;
    for (int failingCall = 1; failingCall < kMostCalls; ++failingCall) {
        SCOPED_TRACE("failing call " + std::to_string(failingCall));
        layout_.create(old);
        FailingSystemCalls calls(param.fault.kind, param.fault.error, failingCall, persistent);
        AddResult result;
        {
            const SystemCallsOverride override(calls);
            result = addInProcess(addArguments(layout_.addPath(), "Fault"));
        }
        ++runs;
        ASSERT_TRUE(layout_.keptItsShape());
        const std::optional<std::string> content = layout_.content();

        if (!calls.fired()) {
            // Every call has now been made to fail once: this Add had none.
            ASSERT_EQ(result.status, 0) << result.errors;
            ASSERT_TRUE(content && sameBytes(*content, added));
            ASSERT_EQ(folder_.listing(), layout_.namesAfterAnAdd());
            ++keptNew;
            break;
        }

        // A backup stays when removing it failed (the next Add removes it), or
        // when a rewrite in place failed again as it put the old content back:
        // the user is then told where it is, and the document may be neither
        // old nor new until the next Add restores it.
        const bool backupLeft = fileExists(sideFiles.backup());
        const bool backupKept = backupLeft && !litterAllowed;
        if (backupLeft) {
            ASSERT_TRUE(sameBytes(readFile(sideFiles.backup()), old));
        }
        if (backupKept) {
            ASSERT_TRUE(persistent) << "a single failure kept the backup";
            ASSERT_NE(result.status, 0);
        }
        if (backupKept || (backupLeft && content != old && content != added)) {
            EXPECT_NE(result.errors.find(sideFiles.backup()), std::string::npos) << result.errors;
        }
        if (result.status == 0) {
            // Only a look at the feed's name may have failed: that is told,
            // since a feed there would now be out of step with the page.
            if (!result.errors.empty()) {
                EXPECT_TRUE(result.errors.starts_with("Feed not updated: "));
                EXPECT_NE(result.errors.find(expectedReason()), std::string::npos);
                EXPECT_NE(result.errors.find(".atom: "), std::string::npos) << result.errors;
            }
            ASSERT_TRUE(content && sameBytes(*content, added));
            ++keptNew;
        } else {
            ASSERT_EQ(result.status, 3) << result.errors;
            EXPECT_NE(result.errors.find(expectedReason()), std::string::npos) << result.errors;
            EXPECT_NE(result.errors.find(folder_.path() + "/"), std::string::npos)
                << "names no file: " << result.errors;
            if (content == added) {
                ++keptNew;
            } else if (content == old || (!content && param.layout == Layout::Missing) ||
                       (content == "" && litterAllowed && param.layout == Layout::Missing)) {
                ++keptOld;
            } else {
                ASSERT_TRUE(backupLeft) << "the document is neither old nor new";
                ++keptBackup;
            }
        }
        if (!litterAllowed && !backupKept) {
            const std::string names =
                result.status == 0 ? layout_.namesAfterAnAdd() : layout_.names();
            ASSERT_EQ(folder_.listing(), content ? names : "") << result.errors;
        }

        // The fault has passed: the next Add works, from whichever whole
        // document is there, and clears up.
        const AddResult next = addInProcess(addArguments(layout_.addPath(), "Fault"));
        ASSERT_EQ(next.status, 0) << next.errors;
        ASSERT_TRUE(layout_.keptItsShape());
        const std::optional<std::string> after = layout_.content();
        ASSERT_TRUE(after);
        ASSERT_TRUE(sameBytes(*after, content == added ? addedTwice : added));
        ASSERT_EQ(folder_.listing(), layout_.namesAfterAnAdd());
    }
    std::cout << "[figure] fault-injection runs=" << runs << " old=" << keptOld
              << " new=" << keptNew << " backup=" << keptBackup << '\n';
}

const std::vector<Fault> kFaults = {
    {CallKind::Open, EACCES},       {CallKind::Open, EROFS},      {CallKind::Open, EMFILE},
    {CallKind::Open, ENOSPC},       {CallKind::Mkostemp, EACCES}, {CallKind::Mkostemp, EROFS},
    {CallKind::Mkostemp, ENOSPC},   {CallKind::Mkostemp, EDQUOT}, {CallKind::Read, EIO},
    {CallKind::Read, EINTR},        {CallKind::Write, ENOSPC},    {CallKind::Write, EDQUOT},
    {CallKind::Write, EFBIG},       {CallKind::Write, EIO},       {CallKind::Write, EINTR},
    {CallKind::Lseek, EIO},         {CallKind::Ftruncate, EIO},   {CallKind::Ftruncate, EFBIG},
    {CallKind::Fsync, EIO},         {CallKind::Fsync, ENOSPC},    {CallKind::AioFsync, EIO},
    {CallKind::AioFsync, ENOSPC},   {CallKind::Close, EIO},       {CallKind::Close, ENOSPC},
    {CallKind::Flock, EWOULDBLOCK}, {CallKind::Flock, ENOLCK},    {CallKind::Fstat, EIO},
    {CallKind::Stat, EIO},          {CallKind::Lstat, EACCES},    {CallKind::Lstat, EIO},
    {CallKind::Readlink, EIO},      {CallKind::Rename, EACCES},   {CallKind::Rename, EROFS},
    {CallKind::Rename, EBUSY},      {CallKind::Unlink, EACCES},   {CallKind::Unlink, EROFS},
    {CallKind::Fchmod, EPERM},      {CallKind::Fchmod, EROFS},    {CallKind::Fchown, EPERM},
    {CallKind::Fchown, EIO},        {CallKind::Flistxattr, EIO},  {CallKind::Link, EIO},
    {CallKind::Link, EPERM},        {CallKind::Scandir, EACCES},  {CallKind::Scandir, EIO},
    {CallKind::Any, EIO},
};

std::vector<FaultCase> allCases() {
    std::vector<FaultCase> cases;
    for (const Fault& fault : kFaults) {
        for (const Layout layout :
             {Layout::Missing, Layout::Plain, Layout::Symlink, Layout::HardLinked,
              Layout::ForeignOwner, Layout::ExtendedAttribute}) {
            for (const Persistence persistence : {Persistence::Once, Persistence::FromThenOn}) {
                // A call interrupted for ever would be retried for ever.
                if (fault.error == EINTR && persistence == Persistence::FromThenOn) {
                    continue;
                }
                cases.push_back({fault, layout, persistence});
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryCall, FaultInjection, testing::ValuesIn(allCases()), caseName);

// The next Add after a rewrite in place was cut short proves its side files
// and puts the old content back; each call of that fails in turn. Whatever
// fails, the backup stays whole beside its record until an Add gets through.
class FaultsInRecovery : public testing::TestWithParam<Fault> {};

TEST_P(FaultsInRecovery, keepTheBackupUntilTheDocumentIsPutRight) {
    const Fault fault = GetParam();
    const Versions& versions = smallDocument();
    TemporaryFolder folder;
    const DocumentLayout layout(Layout::HardLinked, folder.path());
    const SideFiles sideFiles(layout.document());
    int runs = 0;
    constexpr int kMostCalls = 10000;
    for (int failingCall = 1; failingCall < kMostCalls; ++failingCall) {
        SCOPED_TRACE("failing call " + std::to_string(failingCall));
        layout.create(versions.old);
        cutShortARewrite(layout.document(), "Fault", versions.old.size() / 2);
        FailingSystemCalls calls(fault.kind, fault.error, failingCall, true);
        AddResult result;
        {
            const SystemCallsOverride override(calls);
            result = addInProcess(addArguments(layout.addPath(), "Fault"));
        }
        ++runs;
        ASSERT_TRUE(layout.keptItsShape());
        if (result.status == 0) {
            ASSERT_TRUE(sameBytes(*layout.content(), versions.added));
        } else {
            ASSERT_EQ(result.status, 3) << result.errors;
            EXPECT_NE(result.errors.find(std::strerror(fault.error)), std::string::npos)
                << result.errors;
            if (layout.content() != versions.old && layout.content() != versions.added) {
                ASSERT_TRUE(sameBytes(readFile(sideFiles.backup()), versions.old));
                ASSERT_TRUE(fileExists(sideFiles.record()));
            }
        }
        const AddResult next = addInProcess(addArguments(layout.addPath(), "Fault"));
        ASSERT_EQ(next.status, 0) << next.errors;
        ASSERT_EQ(folder.listing(), layout.namesAfterAnAdd());
        if (!calls.fired()) {
            break;
        }
    }
    std::cout << "[figure] fault-injection-recovery runs=" << runs << '\n';
}

INSTANTIATE_TEST_SUITE_P(
    EveryCall, FaultsInRecovery,
    testing::Values(Fault{CallKind::Open, EIO}, Fault{CallKind::Read, EIO},
                    Fault{CallKind::Write, ENOSPC}, Fault{CallKind::Lseek, EIO},
                    Fault{CallKind::Ftruncate, EIO}, Fault{CallKind::Fsync, EIO},
                    Fault{CallKind::Fstat, EIO}, Fault{CallKind::Lstat, EIO},
                    Fault{CallKind::Unlink, EROFS}, Fault{CallKind::Any, EIO}),
    [](const testing::TestParamInfo<Fault>& row) {
        return std::string(nameOf(row.param.kind)) + "_" + errnoName(row.param.error);
    });

// With a feed, whose new file is written before the page is synced and put
// in place after it: whatever call fails, the feed changes only with the page,
// and its new file never outlives the Add.
class FaultsWithAFeed : public testing::TestWithParam<FaultCase> {};

TEST_P(FaultsWithAFeed, changeTheFeedOnlyWithThePage) {
    const FaultCase& param = GetParam();
    const Versions& versions = smallDocument();
    TemporaryFolder folder;
    const DocumentLayout layout(param.layout, folder.path());
    const std::string feed = folder.path() + "/Briefs.atom";
    const bool litterAllowed =
        param.fault.kind == CallKind::Unlink || param.fault.kind == CallKind::Any;
    int runs = 0;
    int feedsAdded = 0;
    constexpr int kMostCalls = 10000;
    for (int failingCall = 1; failingCall < kMostCalls; ++failingCall) {
        SCOPED_TRACE("failing call " + std::to_string(failingCall));
        layout.create(versions.old);
        ASSERT_EQ(addInProcess({"--document", layout.addPath(), "--start-feed"}).status, 0);
        const std::string feedBefore = readFile(feed);
        FailingSystemCalls calls(param.fault.kind, param.fault.error, failingCall,
                                 param.persistence == Persistence::FromThenOn);
        AddResult result;
        {
            const SystemCallsOverride override(calls);
            result = addInProcess(addArguments(layout.addPath(), "Fault"));
        }
        ++runs;
        const std::string feedAfter = readFile(feed);
        const bool feedAdded = feedAfter.find(">Fault</title>") != std::string::npos;
        const std::optional<std::string> page = layout.content();
        const bool pageAdded = page && page->find("<h1>Fault</h1>") != std::string::npos;
        if (result.status != 0 || !pageAdded) {
            ASSERT_NE(result.status, 0);
            ASSERT_EQ(feedAfter, feedBefore) << result.errors;
        } else if (result.errors.empty()) {
            ASSERT_TRUE(feedAdded);
        } else {
            // Only the feed's own change failed: it is as it was, or new
            // where only its folder's sync failed.
            ASSERT_TRUE(result.errors.starts_with("Feed not updated: ")) << result.errors;
            ASSERT_TRUE(feedAfter == feedBefore || feedAdded) << result.errors;
        }
        feedsAdded += feedAdded ? 1 : 0;
        if (!litterAllowed) {
            ASSERT_EQ(folder.listing().find(".Briefs.atom."), std::string::npos)
                << folder.listing();
        }
        const AddResult next = addInProcess(addArguments(layout.addPath(), "Next"));
        ASSERT_EQ(next.status, 0) << next.errors;
        ASSERT_EQ(next.errors, "");
        ASSERT_NE(readFile(feed).find(">Next</title>"), std::string::npos);
        if (!calls.fired()) {
            ASSERT_EQ(result.status, 0) << result.errors;
            ASSERT_TRUE(feedAdded);
            break;
        }
    }
    std::cout << "[figure] fault-injection-feed runs=" << runs << " feeds-added=" << feedsAdded
              << '\n';
}

std::vector<FaultCase> feedCases() {
    std::vector<FaultCase> cases;
    for (const Fault& fault :
         {Fault{CallKind::Mkostemp, ENOSPC}, Fault{CallKind::Write, ENOSPC},
          Fault{CallKind::Fsync, EIO}, Fault{CallKind::Close, EIO}, Fault{CallKind::Rename, EROFS},
          Fault{CallKind::Flock, ENOLCK}, Fault{CallKind::Any, EIO}}) {
        for (const Layout layout : {Layout::Plain, Layout::HardLinked}) {
            for (const Persistence persistence : {Persistence::Once, Persistence::FromThenOn}) {
                cases.push_back({fault, layout, persistence});
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryCall, FaultsWithAFeed, testing::ValuesIn(feedCases()), caseName);

TEST(ShortWrites, stillWriteEveryByteOfTheDocument) {
    TemporaryFolder folder;
    for (const Layout layout : {Layout::Plain, Layout::HardLinked}) {
        SCOPED_TRACE(std::string(nameOf(layout)));
        const DocumentLayout document(layout, folder.path());
        document.create(largeDocument().old);
        ShortWritingSystemCalls calls;
        AddResult result;
        {
            const SystemCallsOverride override(calls);
            result = addInProcess(addArguments(document.addPath(), "Fault"));
        }
        ASSERT_EQ(result.status, 0) << result.errors;
        EXPECT_GT(calls.writes(), 10);
        EXPECT_TRUE(sameBytes(*document.content(), largeDocument().added));
        EXPECT_EQ(folder.listing(), document.namesAfterAnAdd());
    }
}

}  // namespace
}  // namespace tessaril::test
