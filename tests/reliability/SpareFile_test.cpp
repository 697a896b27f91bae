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
                                  const std::string other = folder.file("other.htm");
                                  std::filesystem::create_hard_link(spare, other);
                                  return other;
                              },
                              false},
                    SpareCase{"aLinkToAFileOfTheUsers",
                              [](const std::string& spare, TemporaryFolder& folder) {
                                  const std::string other = folder.file("notes.txt");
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

}  // namespace
}  // namespace tessaril::test
