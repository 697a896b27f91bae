// A disk that really fills up (a small tmpfs in a private mount namespace) and
// a file-size limit (RLIMIT_FSIZE, SIGXFSZ ignored, so writes fail with EFBIG):
// tessaril-add stops with exit 3 and the system's reason, the document keeps
// its old bytes, and nothing is left beside it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>

#include "AddProgram.h"
#include "DocumentLayout.h"
#include "PrivateTmpfs.h"
#include "support/Files.h"
#include "support/TemporaryFolder.h"

namespace tessaril::test {
namespace {

// tmpfs hands out space in whole pages, so the filler is sized in them.
constexpr std::size_t kPage = 4096;

// Sorted because a directory is listed in no set order, and joined with single spaces so that one
// string comparison shows a file left behind, hidden ones included.
std::string namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : " ") + name;
    }
    return text;
}

// A document of about 200 KB, and what an Add makes of it.
struct Versions {
    std::string old;
    std::string added;
};

// Built on the first call and then shared by the tests in this process. The tests must add the
// same headline, "Full", since they compare the document with `added` byte for byte.
const Versions& versions() {
    static const Versions made = [] {
        Versions result;
        result.old = documentWithStory(std::string(std::size_t{200} * 1024, 'x'));
        result.added = addedTo(result.old, "Full");
        return result;
    }();
    return made;
}

struct DiskFullCase {
    std::string name;
    Layout layout;
    double room;  // free space left beside the document, in document sizes
};

// GoogleTest finds this by its name and argument type, and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const DiskFullCase& row, std::ostream* out) {
    *out << row.name;
}

class DiskFull : public testing::TestWithParam<DiskFullCase> {};

TEST_P(DiskFull, stopsTheAddAndKeepsTheDocument) {
    const DiskFullCase& param = GetParam();
    TemporaryFolder base;
    const std::string disk = base.file("disk");
    // 1 MiB takes the document of about 200 KB and still leaves enough to fill up.
    const PrivateTmpfs tmpfs(disk, std::size_t{1024} * 1024);
    if (!tmpfs.unavailableBecause().empty()) {
        GTEST_SKIP() << tmpfs.unavailableBecause();
    }
    const DocumentLayout layout(param.layout, disk);
    layout.create(versions().old);
    // With 0.5 and a document of 205,000 bytes, 102,500 bytes are to stay free.
    const auto room =
        static_cast<std::size_t>(param.room * static_cast<double>(versions().old.size()));
    // The sizes are unsigned, so without this check the subtraction below could wrap round to a
    // huge filler; it also makes sure of at least one page of filler.
    ASSERT_GT(tmpfs.freeBytes(), room + kPage);
    // Rounding the filler down to whole pages leaves the room asked for or up to a page more,
    // never less. With 819,200 bytes free and a room of 102,500, the filler is 174 pages and 26
    // pages, 106,496 bytes, stay free.
    writeBytes(disk + "/filler", std::string((tmpfs.freeBytes() - room) / kPage * kPage, 'f'));

    const AddResult result = runAdd(addArguments(layout.addPath(), "Full"));

    EXPECT_EQ(result.status, 3);
    EXPECT_NE(result.errors.find("No space left on device"), std::string::npos) << result.errors;
    EXPECT_NE(result.errors.find(layout.document()), std::string::npos) << result.errors;
    EXPECT_TRUE(sameBytes(*layout.content(), versions().old));
    EXPECT_TRUE(layout.keptItsShape());
    // This holds only while "filler" sorts after each of the layout's own names.
    EXPECT_EQ(namesIn(disk), layout.names() + " filler");
    std::filesystem::remove(disk + "/filler");

    // With room again, the same Add goes through.
    const AddResult next = runAdd(addArguments(layout.addPath(), "Full"));
    EXPECT_EQ(next.status, 0) << next.errors;
    // The Add that failed must not show in the new content: it equals that of an Add to an
    // untouched document.
    EXPECT_TRUE(sameBytes(*layout.content(), versions().added));
    std::cout << "[figure] disk-full runs=1 failures=" << (HasFailure() ? 1 : 0) << '\n';
}

// The last case leaves room for one more copy of the document but not for two, so a rewrite in
// place that needs both its new content and a backup on the disk runs out later than with half a
// copy.
INSTANTIATE_TEST_SUITE_P(
    OnATmpfs, DiskFull,
    testing::Values(DiskFullCase{"plainDocumentWithRoomForHalfACopy", Layout::Plain, 0.5},
                    DiskFullCase{"hardLinkedDocumentWithRoomForHalfACopy", Layout::HardLinked, 0.5},
                    DiskFullCase{"hardLinkedDocumentWithRoomForTheNewContentButNoBackup",
                                 Layout::HardLinked, 1.5}),
    [](const testing::TestParamInfo<DiskFullCase>& row) { return row.param.name; });

struct FileSizeCase {
    std::string name;
    Layout layout;
    std::ptrdiff_t limitBeyondDocument;  // bytes; negative: below its size
};

void PrintTo(const FileSizeCase& row, std::ostream* out) {
    *out << row.name;
}

class FileSizeLimit : public testing::TestWithParam<FileSizeCase> {};

TEST_P(FileSizeLimit, stopsTheAddWithFileTooLargeAndKeepsTheDocument) {
    const FileSizeCase& param = GetParam();
    TemporaryFolder folder;
    const DocumentLayout layout(param.layout, folder.path());
    layout.create(versions().old);
    AddProcess::Options options;
    // Added up as signed numbers, since the limit may lie below the document's size: 205,000 bytes
    // with -102,400 gives 102,600, and with 10 gives 205,010.
    options.fileSizeLimit = static_cast<rlim_t>(static_cast<std::ptrdiff_t>(versions().old.size()) +
                                                param.limitBeyondDocument);

    const AddResult result = runAdd(addArguments(layout.addPath(), "Full"), options);

    EXPECT_EQ(result.status, 3);
    EXPECT_NE(result.errors.find("File too large"), std::string::npos) << result.errors;
    EXPECT_NE(result.errors.find(layout.document()), std::string::npos) << result.errors;
    EXPECT_TRUE(sameBytes(*layout.content(), versions().old));
    EXPECT_TRUE(layout.keptItsShape());
    EXPECT_EQ(folder.listing(), layout.names());
    std::cout << "[figure] file-size-limit runs=1 failures=" << (HasFailure() ? 1 : 0) << '\n';
}

// The limit holds for each file by itself, not for their sum. Ten bytes beyond the old size let a
// copy of the old content through but not the new content, as the new heading "<h1>Full</h1>"
// alone takes 13 bytes.
INSTANTIATE_TEST_SUITE_P(
    UnderRlimitFsize, FileSizeLimit,
    testing::Values(FileSizeCase{"plainDocumentWithHalfItsSizeAllowed", Layout::Plain,
                                 -static_cast<std::ptrdiff_t>(100 * 1024)},
                    FileSizeCase{"plainDocumentWithRoomForItsOldSizeOnly", Layout::Plain, 10},
                    FileSizeCase{"hardLinkedDocumentWithRoomForItsOldSizeOnly", Layout::HardLinked,
                                 10}),
    [](const testing::TestParamInfo<FileSizeCase>& row) { return row.param.name; });

}  // namespace
}  // namespace tessaril::test
