// Each case is a pair of documents in tests/data/merge, as bytes on disk:
// NAME.in.htm before the Add (none: no document yet) and NAME.out.htm after
// it, the same bytes where the Add is refused. Every case runs through the
// real file path and through the merge in memory, where line ends are "\n",
// with lines read whole and in pieces.

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "core/addBrief.h"
#include "store/FileDocumentStore.h"
#include "support/CaseName.h"
#include "support/Files.h"
#include "support/MergedInMemory.h"
#include "support/TemporaryFolder.h"

namespace tessaril {
namespace {

struct MergeCase {
    const char* name;
    Brief brief;  // as typed: a line break in the story is CR LF
    bool refused = false;

    [[nodiscard]] std::string inFile() const { return dataFile(".in.htm"); }
    [[nodiscard]] std::string outFile() const { return dataFile(".out.htm"); }
    [[nodiscard]] std::string dataFile(std::string_view ending) const {
        return test::dataFile("merge/" + std::string(name) + std::string(ending));
    }
};

void PrintTo(const MergeCase& row, std::ostream* out) {
    *out << row.name;
}

const Brief kBrief{"H", "B", "S"};
// "Zoë Müller opens new café – €2", "Von Jörg", "Schöne Grüße." in UTF-8.
const Brief kTypedInGerman{
    "Zo\xC3\xAB M\xC3\xBCller opens new caf\xC3\xA9 \xE2\x80\x93 \xE2\x82\xAC"
    "2",
    "Von J\xC3\xB6rg",
    "Sch\xC3\xB6ne Gr\xC3\xBC\xC3\x9F"
    "e."};

const std::vector<MergeCase> kCases = {
    {"noDocumentYet", kBrief},
    {"emptyDocument", kBrief},
    {"linkBeforeFirstMarkerBodyBeforeSecond", kBrief},
    {"thirdMarkerLineRenumberedOnly", kBrief},
    {"commentWithADigitTakenForAMarker", kBrief},
    // Carried lines run together, but never two words or a tag and a word.
    {"wordsOnTwoLinesKeepTheLineEndBetweenThem", kBrief},
    {"tagAndWordKeepTheLineEndBetweenThem", kBrief},
    {"tagsAndWhiteSpaceStillRunTogether", kBrief},
    // The line "<blockquote>" + CR that an empty story paragraph leaves.
    {"emptyStoryParagraphStillRunsIntoTheNextLine", {"H2", "B2", "S2"}},
    // "</html>" and the like, in any case and spacing, as "</body>" is.
    {"footLinesOfEndTagsDropped", kBrief},
    // Its first line would go, and "href=..." be left as text.
    {"linkTagOverTwoLinesRefused", kBrief, true},
    {"headAndFootLinesDroppedOtherTagsKept", kBrief},
    // A blank first line lands on the head; two blanks after text give one;
    // blanks after a marker line stay as they are.
    {"blankLinesCountedAsTheyLand", kBrief},
    {"headlineWrittenUnescaped", {"Q & A", "B", "S"}},
    {"emptyHeadlineGivesAnEmptyLink", {"", "B", "S"}},
    // NUL, 0xFF and a carriage return inside a line.
    {"oddBytesOfCarriedOverLinesKept", kBrief},
    {"shortCommentOpeningOnly", kBrief},
    {"shortCommentDigitBeforeItsPlace", kBrief},
    {"shortCommentLetterBeforeTheDigit", kBrief},
    {"storyWithABlankLineBetweenParagraphs", {"H", "B", "One.\r\n\r\nTwo."}},
    // The merge never repairs carried-over text: a first link written without
    // "<br>" runs into the next one.
    {"oldFirstLinkWithoutBreakStaysGlued", {"H2", "B2", "S2"}},
    // The charset line: written only into a document that is all UTF-8 and
    // declares no character set of its own; old copies of it are dropped.
    {"utf8PageGetsTheCharsetLine", kBrief},
    {"eightBitPageGetsNoCharsetLine", kBrief},
    {"briefTypedInLatin1GetsNoCharsetLine", {"Caf\xE9", "B", "S"}},
    // Lines never run together inside a character.
    {"utf8SequenceCutByALineEndStaysCut", kBrief},
    {"httpEquivContentTypeGetsNoCharsetLine", kBrief},
    {"metaCharsetInACarriedLineGetsNoCharsetLine", kBrief},
    {"oldCharsetLinesDroppedAndOneWritten", kBrief},
    // Not the whole line: carried over, and then it declares a character set.
    {"lineThatBeginsLikeTheCharsetLineKept", kBrief},
    // A page that does not read as UTF-8 gets the typed text's characters
    // outside ASCII as character references; its own bytes stay.
    {"eightBitPageGetsCharacterReferences", kTypedInGerman},
    // A page of the user's own keeps every byte; only the brief goes in, in
    // modern markup, indented as the marker line it goes before.
    {"usersPageGetsTheBriefAtItsMarkerLines",
     {"Harbour wall mended", "By Ann Lee", "Work ended on Friday.\r\n\r\nBoats are back."}},
    {"usersPageSecondAddGoesAfterTheFirst",
     {"Caf\xC3\xA9 reopens on the quay", "", "From Monday the caf\xC3\xA9 opens at six."}},
    {"usersPageWithoutCharsetGetsTheCharsetLine", kBrief},
    // After a byte-order mark and a blank line; the old list is closed, and
    // the one in a comment is none.
    {"usersPageMarkerOutsideAListGetsAParagraph", kBrief},
    {"usersPageInWindows1252GetsCharacterReferences", kTypedInGerman},
    {"usersPageDeclaringWindows1252GetsCharacterReferences", kTypedInGerman},
};

class MergeCases : public testing::TestWithParam<MergeCase> {
protected:
    [[nodiscard]] bool hasOldDocument() const { return test::fileExists(GetParam().inFile()); }
    [[nodiscard]] std::string oldBytes() const {
        return hasOldDocument() ? test::readBytes(GetParam().inFile()) : std::string();
    }
    [[nodiscard]] std::string expectedBytes() const {
        return test::readBytes(GetParam().outFile());
    }
};

TEST_P(MergeCases, giveTheExpectedDocumentOnDisk) {
    test::TemporaryFolder folder;
    const std::string document = folder.file("Briefs.htm");
    if (hasOldDocument()) {
        test::writeBytes(document, oldBytes());
    }
    FileDocumentStore store;
    const Outcome outcome = addBrief(GetParam().brief, document, store);
    EXPECT_TRUE(test::sameBytes(test::readBytes(document), expectedBytes()));
    if (GetParam().refused) {
        EXPECT_EQ(outcome.kind, Outcome::Kind::Refused);
        EXPECT_EQ(expectedBytes(), oldBytes());
        EXPECT_EQ(folder.listing(), "Briefs.htm");
        return;
    }
    ASSERT_EQ(outcome.kind, Outcome::Kind::Done) << outcome.reason;
    EXPECT_EQ(folder.listing(), test::undoFilesOf("Briefs.htm") + " Briefs.htm");
}

TEST_P(MergeCases, giveTheExpectedDocumentInMemory) {
    const std::string old = test::inMemory(oldBytes());
    for (const std::size_t pieceSize : {std::numeric_limits<std::size_t>::max(), std::size_t{1},
                                        std::size_t{2}, std::size_t{7}}) {
        if (GetParam().refused) {
            EXPECT_THROW((void)test::mergedInMemory(old, GetParam().brief, pieceSize),
                         DocumentRefused)
                << "lines read in pieces of " << pieceSize;
            continue;
        }
        const std::string merged = test::mergedInMemory(old, GetParam().brief, pieceSize);
        EXPECT_TRUE(test::sameBytes(test::onDisk(merged), expectedBytes()))
            << "lines read in pieces of " << pieceSize;
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, MergeCases, testing::ValuesIn(kCases), test::caseName);

// A pair of files that no row names would never run.
TEST(MergeCaseFiles, areEachTheDocumentsOfACase) {
    std::set<std::string> expected;
    for (const MergeCase& row : kCases) {
        EXPECT_TRUE(test::fileExists(row.outFile())) << row.name;
        expected.insert(std::string(row.name) + ".out.htm");
        if (test::fileExists(row.inFile())) {
            expected.insert(std::string(row.name) + ".in.htm");
        }
    }
    std::set<std::string> present;
    for (const auto& entry : std::filesystem::directory_iterator(test::dataFile("merge"))) {
        present.insert(entry.path().filename().string());
    }
    EXPECT_EQ(present, expected);
}

}  // namespace
}  // namespace tessaril
