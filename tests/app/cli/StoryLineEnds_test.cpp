/*
 * Feeds stories to StoryLineEnds in pieces and compares the text it builds up in the caller's
 * string. A line end may be LF, CR LF or a lone CR, and each must come out as one CR LF wherever
 * the pieces are cut.
 */
#include "app/cli/StoryLineEnds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessaril {
namespace {

struct PiecesCase {
    const char* name;
    std::vector<std::string> pieces;
    std::string story;
};

void PrintTo(const PiecesCase& row, std::ostream* out) {
    *out << row.name;
}

class StoryLineEndsPieces : public testing::TestWithParam<PiecesCase> {};

TEST_P(StoryLineEndsPieces, makeEachLineEndOneCrLf) {
    std::string story;
    StoryLineEnds lineEnds(story);
    for (const std::string& piece : GetParam().pieces) {
        lineEnds.append(piece);
    }
    // Compared while lineEnds still exists and with no closing call, so a CR that ends the last
    // piece must already stand as CR LF.
    EXPECT_EQ(story, GetParam().story);
}

// In lineEndsInARow the input reads as LF, CR, CR LF, LF, CR: five line ends. An empty piece must
// not make append forget that a CR came just before.
INSTANTIATE_TEST_SUITE_P(
    Pieces, StoryLineEndsPieces,
    testing::Values(PiecesCase{"noLineEnd", {"One."}, "One."},
                    PiecesCase{"eachKindOfLineEnd", {"a\nb\r\nc\rd"}, "a\r\nb\r\nc\r\nd"},
                    PiecesCase{"lineEndsInARow", {"\n\r\r\n\n\r"}, "\r\n\r\n\r\n\r\n\r\n"},
                    PiecesCase{"crLfSplitBetweenPieces", {"One.\r", "\nTwo."}, "One.\r\nTwo."},
                    PiecesCase{"crEndingAPieceBeforeText", {"One.\r", "Two."}, "One.\r\nTwo."},
                    PiecesCase{"crEndingAPieceBeforeCr", {"One.\r", "\rTwo."}, "One.\r\n\r\nTwo."},
                    PiecesCase{"crEndingTheLastPiece", {"One.\r"}, "One.\r\n"},
                    PiecesCase{
                        "emptyPieceBetweenCrAndLf", {"One.\r", "", "\nTwo."}, "One.\r\nTwo."},
                    PiecesCase{"lfStartingAPieceAfterText", {"One.", "\nTwo."}, "One.\r\nTwo."},
                    PiecesCase{"crLfsAndLfsMixed", {"a\r\n\nb\n\r\nc"}, "a\r\n\r\nb\r\n\r\nc"}),
    [](const testing::TestParamInfo<PiecesCase>& row) { return row.param.name; });

}  // namespace
}  // namespace tessaril
