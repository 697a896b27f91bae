// Documents whose names are as long as a file name may be: every side file's
// name still fits in NAME_MAX, each document keeps side files of its own, and
// a rewrite cut short is put right as for any name.

#include <climits>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "AddProgram.h"
#include "CutShortRewrite.h"
#include "DocumentLayout.h"
#include "store/SideFiles.h"
#include "support/Files.h"
#include "support/TemporaryFolder.h"

namespace tessaril::test {
namespace {

// The names of what an Add keeps for Undo beside `document`, as SideFiles
// shortens them.
std::string undoFilesBeside(const std::string& document) {
    const SideFiles sideFiles(document);
    return std::filesystem::path(sideFiles.lastBrief()).filename().string() + " " +
           std::filesystem::path(sideFiles.previous()).filename().string() + " " +
           std::filesystem::path(sideFiles.undoRecord()).filename().string();
}

struct LongName {
    std::string name;
    std::string fileName;
};

void PrintTo(const LongName& row, std::ostream* out) {
    *out << row.name;
}

std::string ofLength(std::size_t length, const std::string& letter = "b") {
    std::string name;
    while (name.size() + letter.size() <= length - 4) {
        name += letter;
    }
    name.resize(length - 4, 'b');
    return name + ".htm";
}

// Another name of the same length that starts with the same 250 bytes.
std::string twinOf(const std::string& name) {
    std::string twin = name;
    twin[250] = 'Z';
    return twin;
}

// Every multi-byte UTF-8 letter whole: as many lead bytes as the letters need.
bool hasWholeLetters(const std::string& name) {
    int owed = 0;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0U) == 0x80U) {
            --owed;
        } else if (owed != 0) {
            return false;
        } else if ((byte & 0xE0U) == 0xC0U) {
            owed = 1;
        }
    }
    return owed == 0;
}

const std::string& oldDocument() {
    static const std::string bytes = addedTo(addedTo("", "One"), "Two");
    return bytes;
}

class LongNames : public testing::TestWithParam<LongName> {
protected:
    TemporaryFolder folder_;
    std::string document_ = folder_.file(GetParam().fileName);
};

TEST_P(LongNames, getAnAddAndSideFilesOfTheirOwn) {
    const std::string& fileName = GetParam().fileName;
    const SideFiles sideFiles(document_);
    for (const std::string* path :
         {&sideFiles.newContent(), &sideFiles.backup(), &sideFiles.record()}) {
        const std::string sideName = std::filesystem::path(*path).filename().string();
        EXPECT_LE(sideName.size(), NAME_MAX) << *path;
        EXPECT_TRUE(hasWholeLetters(sideName)) << *path;
    }
    writeBytes(document_, oldDocument());
    // A killed Add's temporary file is swept; a longer name's twin keeps its own.
    writeBytes(sideFiles.temporaryPrefix() + "a1B2c3", "a killed Add's");
    const std::string twin = folder_.file(fileName.size() > 250 ? twinOf(fileName) : "Twin.htm");
    const std::string twinsTemporary = SideFiles(twin).temporaryPrefix() + "a1B2c3";
    writeBytes(twinsTemporary, "the twin's killed Add's");

    const AddResult result = runAdd(addArguments(document_, "Three"));

    ASSERT_EQ(result.status, 0) << result.errors;
    // No feed, not even one whose name would be too long: nothing to say.
    EXPECT_EQ(result.errors, "");
    EXPECT_TRUE(sameBytes(readFile(document_), addedTo(oldDocument(), "Three")));
    EXPECT_TRUE(fileExists(twinsTemporary));
    std::filesystem::remove(twinsTemporary);
    EXPECT_EQ(folder_.listing(), undoFilesBeside(document_) + " " + fileName);
}

TEST_P(LongNames, haveARewriteInPlaceCutShortPutRight) {
    const std::string& fileName = GetParam().fileName;
    writeBytes(document_, oldDocument());
    std::filesystem::create_hard_link(document_, folder_.file("Copy.htm"));
    cutShortARewrite(document_, "Three", oldDocument().size() / 2);
    EXPECT_TRUE(fileExists(SideFiles(document_).record())) << "nothing was left to put right";

    const AddResult result = runAdd(addArguments(document_, "Three"));

    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_TRUE(sameBytes(readFile(document_), addedTo(oldDocument(), "Three")));
    EXPECT_EQ(folder_.listing(),
              undoFilesBeside(document_) + " " +
                  (fileName < "Copy.htm" ? fileName + " Copy.htm" : "Copy.htm " + fileName));
}

// "NAME.atom" beside a document whose name is as long as a name may be is
// longer still: Start Feed says so and leaves nothing behind.
TEST(LongName, tooLongForAFeedBesideItStartsNone) {
    const TemporaryFolder folder;
    const std::string document = folder.file(ofLength(255));

    const AddResult started = runAdd({"--document", document, "--start-feed"});

    EXPECT_EQ(started.status, 3) << started.errors;
    EXPECT_NE(started.errors.find("Feed not started: "), std::string::npos) << started.errors;
    EXPECT_NE(started.errors.find(".atom: File name too long"), std::string::npos)
        << started.errors;
    EXPECT_EQ(folder.listing(), "");
}

INSTANTIATE_TEST_SUITE_P(
    UpToNameMax, LongNames,
    testing::Values(LongName{"short", "Briefs.htm"},
                    LongName{"longestKeptWhole238Bytes", ofLength(238)},
                    LongName{"shortened239Bytes", ofLength(239)},
                    LongName{"longest255Bytes", ofLength(255)},
                    // Cut between two-byte letters, never inside one.
                    LongName{"longest255BytesOfTwoByteLetters", ofLength(255, "\xc3\xa9")}),
    [](const testing::TestParamInfo<LongName>& row) { return row.param.name; });

}  // namespace
}  // namespace tessaril::test
