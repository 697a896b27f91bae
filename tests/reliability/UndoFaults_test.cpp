// Makes each file-system call of an Undo fail in turn, as FaultInjection_test
// does for an Add, and checks after every failure that the document holds
// exactly what the Add left or exactly what it held before, that the user was
// told which file, and that once the fault has passed an Undo or an Add
// finishes the job and leaves nothing behind.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "AddProgram.h"
#include "DocumentLayout.h"
#include "store/SideFiles.h"
#include "support/FailingSystemCalls.h"
#include "support/Files.h"
#include "support/TemporaryFolder.h"

namespace tessaril::test {
namespace {

using CallKind = FailingSystemCalls::Call;

struct UndoFault {
    CallKind kind;
    int error;
    Layout layout;
    bool persistent;
};

std::string nameOf(const UndoFault& row) {
    const char* error = ::strerrorname_np(row.error);
    return std::string(nameOf(row.kind)) + "_" + (error ? error : "errno") + "_" +
           std::string(nameOf(row.layout)) + (row.persistent ? "_FromThenOn" : "_Once");
}

void PrintTo(const UndoFault& row, std::ostream* out) {
    *out << nameOf(row);
}

class UndoFaults : public testing::TestWithParam<UndoFault> {
protected:
    void SetUp() override {
        if (const std::string why =
                DocumentLayout::unavailableBecause(GetParam().layout, folder_.path());
            !why.empty()) {
            GTEST_SKIP() << why;
        }
    }

    TemporaryFolder folder_;
    DocumentLayout layout_{GetParam().layout, folder_.path()};
};

TEST_P(UndoFaults, leaveTheDocumentAddedOrPutBackAfterEachFailingCall) {
    const UndoFault& row = GetParam();
    const std::string old = addedTo(addedTo("", "First"), "Second");
    const std::string added = addedTo(old, "Undone");
    const SideFiles sideFiles(layout_.document());
    constexpr int kMostCalls = 10000;
    for (int failingCall = 1; failingCall < kMostCalls; ++failingCall) {
        SCOPED_TRACE("failing call " + std::to_string(failingCall));
        layout_.create(old);
        ASSERT_EQ(addInProcess(addArguments(layout_.addPath(), "Undone")).status, 0);
        FailingSystemCalls calls(row.kind, row.error, failingCall, row.persistent);
        AddResult result;
        {
            const SystemCallsOverride override(calls);
            result = addInProcess(undoArguments(layout_.addPath()));
        }
        ASSERT_TRUE(layout_.keptItsShape());
        const std::optional<std::string> content = layout_.content();
        ASSERT_TRUE(content) << "the document is gone";

        if (!calls.fired()) {
            ASSERT_EQ(result.status, 0) << result.errors;
            ASSERT_TRUE(sameBytes(*content, old));
            ASSERT_EQ(folder_.listing(), layout_.names());
            break;
        }
        // A rewrite in place that could not even put back what the Add left
        // says where its backup is; the next Add puts that back.
        const bool cutShort = *content != old && *content != added;
        if (cutShort) {
            ASSERT_TRUE(fileExists(sideFiles.backup()));
            ASSERT_TRUE(sameBytes(readFile(sideFiles.backup()), added));
            EXPECT_NE(result.errors.find(sideFiles.backup()), std::string::npos) << result.errors;
        }
        if (result.status == 0) {
            ASSERT_TRUE(sameBytes(*content, old));
            EXPECT_EQ(result.output, undonePrinted("Undone"));
        } else {
            ASSERT_EQ(result.status, 3) << result.errors;
            EXPECT_NE(result.errors.find(folder_.path() + "/"), std::string::npos)
                << "names no file: " << result.errors;
        }
        // The brief is printed before the Undo lets go of it: whole whenever
        // the page is back, else whole or not at all.
        if (*content == old) {
            EXPECT_EQ(result.output, undonePrinted("Undone"));
        } else {
            EXPECT_TRUE(result.output.empty() || result.output == undonePrinted("Undone"))
                << result.output;
        }

        // The fault has passed: an Undo still to do is done, and one done
        // already is not done twice.
        const AddResult again = addInProcess(undoArguments(layout_.addPath()));
        if (*content == added) {
            ASSERT_EQ(again.status, 0) << again.errors;
            ASSERT_TRUE(sameBytes(*layout_.content(), old));
        } else if (*content == old) {
            ASSERT_EQ(again.status, 4) << again.errors;
            ASSERT_TRUE(sameBytes(*layout_.content(), old));
        }
        ASSERT_TRUE(layout_.keptItsShape());
        // And an Add clears whatever was left, from a whole document.
        const std::string before = *layout_.content();
        ASSERT_TRUE(before == old || before == added || cutShort);
        const AddResult next = addInProcess(addArguments(layout_.addPath(), "Next"));
        ASSERT_EQ(next.status, 0) << next.errors;
        const std::string after = *layout_.content();
        ASSERT_TRUE(after == addedTo(old, "Next") || after == addedTo(added, "Next"));
        ASSERT_EQ(folder_.listing(), layout_.namesAfterAnAdd());
    }
}

// A sync that fails once the old document is back under its name (the
// folder's, after the rename) fails the Undo, but the page is undone all the
// same: the brief must be out already.
TEST(UndoFaultAfterTheRename, leavesTheBriefPrinted) {
    TemporaryFolder folder;
    const std::string document = folder.file("Briefs.htm");
    const std::string old = addedTo(addedTo("", "First"), "Second");
    int undoneButFailed = 0;
    for (int failingCall = 1; failingCall < 100; ++failingCall) {
        SCOPED_TRACE("failing sync " + std::to_string(failingCall));
        writeBytes(document, old);
        ASSERT_EQ(addInProcess(addArguments(document, "Undone")).status, 0);
        FailingSystemCalls calls(CallKind::Fsync, EIO, failingCall, false);
        AddResult result;
        {
            const SystemCallsOverride override(calls);
            result = addInProcess(undoArguments(document));
        }
        if (!calls.fired()) {
            break;
        }
        if (result.status == 3 && readFile(document) == old) {
            ++undoneButFailed;
            EXPECT_EQ(result.output, undonePrinted("Undone"));
            EXPECT_NE(result.errors.find("Undo failed: "), std::string::npos) << result.errors;
        }
        (void)addInProcess(undoArguments(document));
    }
    EXPECT_GT(undoneButFailed, 0) << "no sync failed after the rename";
}

std::vector<UndoFault> rows() {
    const std::vector<std::pair<CallKind, int>> faults = {
        {CallKind::Open, EIO},     {CallKind::Mkostemp, ENOSPC}, {CallKind::Read, EIO},
        {CallKind::Write, ENOSPC}, {CallKind::Lseek, EIO},       {CallKind::Ftruncate, EIO},
        {CallKind::Fsync, EIO},    {CallKind::Close, EIO},       {CallKind::Fstat, EIO},
        {CallKind::Stat, EIO},     {CallKind::Lstat, EIO},       {CallKind::Rename, EIO},
        {CallKind::Unlink, EROFS}, {CallKind::Fchmod, EIO},      {CallKind::Fchown, EPERM},
        {CallKind::Fchown, EIO},   {CallKind::Flistxattr, EIO},  {CallKind::Any, EIO},
    };
    std::vector<UndoFault> all;
    for (const auto& [kind, error] : faults) {
        for (const Layout layout : {Layout::Plain, Layout::HardLinked, Layout::ForeignOwner}) {
            for (const bool persistent : {false, true}) {
                all.push_back({kind, error, layout, persistent});
            }
        }
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(EveryCall, UndoFaults, testing::ValuesIn(rows()),
                         [](const testing::TestParamInfo<UndoFault>& row) {
                             return nameOf(row.param);
                         });

}  // namespace
}  // namespace tessaril::test
