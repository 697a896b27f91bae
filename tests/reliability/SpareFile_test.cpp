// An Add to a large page keeps the version before the last as a spare, and
// the next Add writes its new page over the spare's blocks instead of a new
// file. Whatever is found at the spare's name, the page comes out as an Add
// without a spare makes it, and nothing the spare's name led to is written:
// not a link's target, not another name of the same file.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "AddProgram.h"
#include "DocumentLayout.h"
#include "store/SideFiles.h"
#include "support/CaseName.h"
#include "support/FailingSystemCalls.h"
#include "support/Files.h"
#include "support/TemporaryFolder.h"

namespace tessaril::test {
namespace {

// Over the size from which an Add keeps a spare.
const std::string& largePage() {
    static const std::string made = documentWithStory(std::string(std::size_t{5} << 20, 'x'));
    return made;
}

ino_t inodeOf(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

struct SpareCase {
    std::string name;
    // What is put at the spare's name (given the spare an Add left there, and
    // the folder), and returns a file outside whose bytes must not change,
    // or "" where there is none.
    std::function<std::string(const std::string& spare, TemporaryFolder& folder)> prepare;
    bool reused;  // whether the next Add takes the spare's file for its page
};

void PrintTo(const SpareCase& row, std::ostream* out) {
    *out << row.name;
}

class SpareFile : public testing::TestWithParam<SpareCase> {};

TEST_P(SpareFile, isWrittenOverOnlyWhereItIsTheProgramsOwn) {
    TemporaryFolder folder;
    const DocumentLayout layout(Layout::Plain, folder.path());
    layout.create(largePage());
    const SideFiles sideFiles(layout.document());
    for (const char* headline : {"First", "Second"}) {
        const AddResult add = runAdd(addArguments(layout.addPath(), headline));
        ASSERT_EQ(add.status, 0) << add.errors;
    }
    ASSERT_TRUE(fileExists(sideFiles.spare())) << "two Adds to a large page leave a spare";
    const std::string before = *layout.content();
    const std::string outside = GetParam().prepare(sideFiles.spare(), folder);
    const std::string outsideBytes = outside.empty() ? "" : readFile(outside);
    const ino_t spareInode = inodeOf(sideFiles.spare());

    const AddResult third = runAdd(addArguments(layout.addPath(), "Third"));
    ASSERT_EQ(third.status, 0) << third.errors;

    EXPECT_TRUE(sameBytes(*layout.content(), addedTo(before, "Third")));
    if (GetParam().reused) {
        // (Where it is not, the new file may well get the freed number.)
        EXPECT_EQ(inodeOf(layout.document()), spareInode) << "the spare was not written over";
    }
    EXPECT_TRUE(layout.keptItsShape());
    EXPECT_EQ(::listxattr(layout.document().c_str(), nullptr, 0), 0) << "the page got attributes";
    if (!outside.empty()) {
        EXPECT_TRUE(sameBytes(readFile(outside), outsideBytes)) << outside << " changed";
    }
    const AddResult undo = runAdd(undoArguments(layout.addPath()));
    EXPECT_EQ(undo.status, 0) << undo.errors;
    EXPECT_TRUE(sameBytes(*layout.content(), before));
}

std::string nothingOutside(const std::string& /*spare*/, TemporaryFolder& /*folder*/) {
    return "";
}

INSTANTIATE_TEST_SUITE_P(
    AtTheSparesName, SpareFile,
    testing::Values(SpareCase{"theSpareAnAddLeft", nothingOutside, true},
                    SpareCase{"aSpareLongerThanThePage",
                              [](const std::string& spare, TemporaryFolder& /*folder*/) {
                                  // Old bytes past the new page's end must not stay.
                                  std::filesystem::resize_file(spare, std::size_t{12} << 20);
                                  return std::string();
                              },
                              true},
                    SpareCase{"aSpareWithASecondName",
                              [](const std::string& spare, TemporaryFolder& folder) {
                                  std::string other = folder.file("other.htm");
                                  std::filesystem::create_hard_link(spare, other);
                                  return other;
                              },
                              false},
                    SpareCase{"aLinkToAFileOfTheUsers",
                              [](const std::string& spare, TemporaryFolder& folder) {
                                  std::string other = folder.file("notes.txt");
                                  writeBytes(other, "the user's own notes\n");
                                  std::filesystem::remove(spare);
                                  std::filesystem::create_symlink(other, spare);
                                  return other;
                              },
                              false},
                    SpareCase{"aFolder",
                              [](const std::string& spare, TemporaryFolder& /*folder*/) {
                                  std::filesystem::remove(spare);
                                  std::filesystem::create_directory(spare);
                                  return std::string();
                              },
                              false},
                    SpareCase{"aSpareWithAnExtendedAttribute",
                              [](const std::string& spare, TemporaryFolder& /*folder*/) {
                                  const char value[] = "kept";
                                  if (::setxattr(spare.c_str(), "user.tessaril-test", value,
                                                 sizeof value, 0) != 0) {
                                      // Without user attributes here, the spare is the plain case.
                                      std::filesystem::remove(spare);
                                  }
                                  return std::string();
                              },
                              false}),
    caseName);

// Each call an Add makes on a page with a spare fails in turn, the first of
// its kind, then the second, and so on: the page is old or new, never the
// spare's bytes, and the next Add makes the new page from whichever it is.
class FaultWithASpare : public testing::TestWithParam<FailingSystemCalls::Call> {};

TEST_P(FaultWithASpare, leavesThePageOldOrNew) {
    TemporaryFolder folder;
    const DocumentLayout layout(Layout::Plain, folder.path());
    const SideFiles sideFiles(layout.document());
    for (int failingCall = 1; failingCall < 1000; ++failingCall) {
        SCOPED_TRACE("failing call " + std::to_string(failingCall));
        layout.create(largePage());
        for (const char* headline : {"First", "Second"}) {
            ASSERT_EQ(runAdd(addArguments(layout.addPath(), headline)).status, 0);
        }
        ASSERT_TRUE(fileExists(sideFiles.spare()));
        const std::string old = *layout.content();
        const std::string added = addedTo(old, "Third");
        FailingSystemCalls calls(GetParam(), EIO, failingCall, false);
        AddResult result;
        {
            const SystemCallsOverride override(calls);
            result = addInProcess(addArguments(layout.addPath(), "Third"));
        }
        const std::string content = *layout.content();
        ASSERT_TRUE(content == old || content == added) << "neither old nor new";
        if (result.status != 0 && content == added) {
            // Only a failure after the page took its new name: it says so.
            EXPECT_NE(result.errors.find("has its new content"), std::string::npos)
                << result.errors;
        }
        if (result.status == 0) {
            EXPECT_TRUE(content == added) << result.errors;
        }
        if (!calls.fired()) {
            break;
        }
        const AddResult next = runAdd(addArguments(layout.addPath(), "Third"));
        ASSERT_EQ(next.status, 0) << next.errors;
        ASSERT_TRUE(
            sameBytes(*layout.content(), content == added ? addedTo(added, "Third") : added));
        EXPECT_EQ(layout.withoutTheSpare(folder.listing()), layout.namesAfterAnAdd());
    }
}

INSTANTIATE_TEST_SUITE_P(
    OfEachKind, FaultWithASpare,
    testing::Values(FailingSystemCalls::Call::Lstat, FailingSystemCalls::Call::Rename,
                    FailingSystemCalls::Call::Open, FailingSystemCalls::Call::Fstat,
                    FailingSystemCalls::Call::Flistxattr, FailingSystemCalls::Call::Ftruncate),
    [](const testing::TestParamInfo<FailingSystemCalls::Call>& row) {
        return std::string(nameOf(row.param));
    });

}  // namespace
}  // namespace tessaril::test
