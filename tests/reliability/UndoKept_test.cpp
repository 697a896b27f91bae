// An Add that fails or is refused leaves the last Add undoable: its brief,
// previous version and record stay as they were, byte for byte, and an Undo
// then takes the page back to what it was before that Add.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "AddProgram.h"
#include "DocumentLayout.h"
#include "PrivateTmpfs.h"
#include "store/SideFiles.h"
#include "support/Files.h"
#include "support/TemporaryFolder.h"

namespace tessaril::test {
namespace {

constexpr std::size_t kPage = 4096;

const std::string& original() {
    static const std::string made = documentWithStory(std::string(std::size_t{200} * 1024, 'x'));
    return made;
}

// What the last Add kept, by name, to show that nothing of it changed.
struct KeptFiles {
    std::string record;
    std::string brief;
    std::string previous;
};

KeptFiles keptBeside(const SideFiles& sideFiles) {
    return {readFile(sideFiles.undoRecord()), readFile(sideFiles.lastBrief()),
            readFile(sideFiles.previous())};
}

void expectSameKept(const KeptFiles& before, const KeptFiles& after) {
    EXPECT_TRUE(sameBytes(after.record, before.record)) << "the record changed";
    EXPECT_TRUE(sameBytes(after.brief, before.brief)) << "the kept brief changed";
    EXPECT_TRUE(sameBytes(after.previous, before.previous)) << "the previous version changed";
}

void expectUndoGivesBackTheOriginal(const DocumentLayout& layout) {
    const AddResult undo = runAdd(undoArguments(layout.addPath()));
    EXPECT_EQ(undo.status, 0) << undo.errors;
    EXPECT_TRUE(sameBytes(*layout.content(), original()));
    EXPECT_TRUE(layout.keptItsShape());
}

struct FullCase {
    std::string name;
    Layout layout;
    double room;  // free space left beside the document, in document sizes
};

void PrintTo(const FullCase& row, std::ostream* out) {
    *out << row.name;
}

class UndoKeptOnAFullDisk : public testing::TestWithParam<FullCase> {};

TEST_P(UndoKeptOnAFullDisk, whenTheNextAddFails) {
    const FullCase& param = GetParam();
    TemporaryFolder base;
    const std::string disk = base.file("disk");
    const PrivateTmpfs tmpfs(disk, std::size_t{2} * 1024 * 1024);
    if (!tmpfs.unavailableBecause().empty()) {
        GTEST_SKIP() << tmpfs.unavailableBecause();
    }
    const DocumentLayout layout(param.layout, disk);
    layout.create(original());
    const AddResult first = runAdd(addArguments(layout.addPath(), "First"));
    ASSERT_EQ(first.status, 0) << first.errors;
    const SideFiles sideFiles(layout.document());
    const KeptFiles kept = keptBeside(sideFiles);
    const std::string added = *layout.content();
    const auto room = static_cast<std::size_t>(param.room * static_cast<double>(added.size()));
    ASSERT_GT(tmpfs.freeBytes(), room + kPage);
    writeBytes(disk + "/filler", std::string((tmpfs.freeBytes() - room) / kPage * kPage, 'f'));

    const AddResult second = runAdd(addArguments(layout.addPath(), "Second"));

    EXPECT_EQ(second.status, 3) << second.errors;
    EXPECT_NE(second.errors.find("No space left on device"), std::string::npos) << second.errors;
    EXPECT_TRUE(sameBytes(*layout.content(), added));
    expectSameKept(kept, keptBeside(sideFiles));
    std::filesystem::remove(disk + "/filler");
    expectUndoGivesBackTheOriginal(layout);
    std::cout << "[figure] undo-kept-disk-full runs=1 failures=" << (HasFailure() ? 1 : 0) << '\n';
}

INSTANTIATE_TEST_SUITE_P(
    OnATmpfs, UndoKeptOnAFullDisk,
    testing::Values(
        // Room for the new page but not for the brief and record beside it.
        FullCase{"plainDocumentWithRoomForTheNewContentOnly", Layout::Plain, 1.02},
        FullCase{"plainDocumentWithRoomForHalfACopy", Layout::Plain, 0.5},
        // In place: room for the new content and the previous version's copy,
        // none for the backup.
        FullCase{"hardLinkedDocumentWithRoomForTwoCopies", Layout::HardLinked, 2.1},
        FullCase{"hardLinkedDocumentWithRoomForHalfACopy", Layout::HardLinked, 0.5}),
    [](const testing::TestParamInfo<FullCase>& row) { return row.param.name; });

// A kept name that holds what an Add does not keep: the Add is refused and
// leaves it, and the others, alone.
enum class KeptName { Previous, Brief, Record };

struct RefusedCase {
    std::string name;
    KeptName swapped;
    bool folder;  // a folder at the name, else a link to a file of the user's
};

void PrintTo(const RefusedCase& row, std::ostream* out) {
    *out << row.name;
}

class UndoKeptWhenRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(UndoKeptWhenRefused, byANameThatIsNotARegularFile) {
    const RefusedCase& param = GetParam();
    TemporaryFolder folder;
    const DocumentLayout layout(Layout::Plain, folder.path());
    layout.create(original());
    const AddResult first = runAdd(addArguments(layout.addPath(), "First"));
    ASSERT_EQ(first.status, 0) << first.errors;
    const SideFiles sideFiles(layout.document());
    const std::string& swapped = param.swapped == KeptName::Previous ? sideFiles.previous()
                                 : param.swapped == KeptName::Brief  ? sideFiles.lastBrief()
                                                                     : sideFiles.undoRecord();
    const KeptFiles kept = keptBeside(sideFiles);
    const std::string users = folder.file("users-own.txt");
    writeBytes(users, "the user's own\n");
    std::filesystem::remove(swapped);
    if (param.folder) {
        std::filesystem::create_directory(swapped);
    } else {
        std::filesystem::create_symlink(users, swapped);
    }
    const std::string added = *layout.content();

    const AddResult second = runAdd(addArguments(layout.addPath(), "Second"));

    EXPECT_EQ(second.status, 4) << second.errors;
    EXPECT_NE(second.errors.find(swapped + " is not a regular file"), std::string::npos)
        << second.errors;
    EXPECT_TRUE(sameBytes(*layout.content(), added));
    EXPECT_EQ(readFile(users), "the user's own\n");
    EXPECT_EQ(std::filesystem::is_directory(std::filesystem::symlink_status(swapped)),
              param.folder);
    EXPECT_EQ(std::filesystem::is_symlink(swapped), !param.folder);
    // The two kept files that were not swapped are as the first Add left them.
    const KeptFiles after{
        param.swapped == KeptName::Record ? kept.record : readFile(sideFiles.undoRecord()),
        param.swapped == KeptName::Brief ? kept.brief : readFile(sideFiles.lastBrief()),
        param.swapped == KeptName::Previous ? kept.previous : readFile(sideFiles.previous())};
    expectSameKept(kept, after);
}

INSTANTIATE_TEST_SUITE_P(LastAddsFiles, UndoKeptWhenRefused,
                         testing::Values(RefusedCase{"previousALink", KeptName::Previous, false},
                                         RefusedCase{"briefALink", KeptName::Brief, false},
                                         RefusedCase{"recordALink", KeptName::Record, false},
                                         RefusedCase{"previousAFolder", KeptName::Previous, true},
                                         RefusedCase{"recordAFolder", KeptName::Record, true}),
                         [](const testing::TestParamInfo<RefusedCase>& row) {
                             return row.param.name;
                         });

// With the name given back, the last Add is still the one an Undo takes back.
TEST(UndoKeptWhenRefused, undoesTheLastAddOnceTheNameIsPutRight) {
    TemporaryFolder folder;
    const DocumentLayout layout(Layout::Plain, folder.path());
    layout.create(original());
    ASSERT_EQ(runAdd(addArguments(layout.addPath(), "First")).status, 0);
    const SideFiles sideFiles(layout.document());
    const std::string brief = readFile(sideFiles.lastBrief());
    std::filesystem::rename(sideFiles.lastBrief(), folder.file("moved-away"));
    std::filesystem::create_symlink(folder.file("moved-away"), sideFiles.lastBrief());
    ASSERT_EQ(runAdd(addArguments(layout.addPath(), "Second")).status, 4);

    std::filesystem::remove(sideFiles.lastBrief());
    std::filesystem::rename(folder.file("moved-away"), sideFiles.lastBrief());
    expectUndoGivesBackTheOriginal(layout);
}

}  // namespace
}  // namespace tessaril::test
