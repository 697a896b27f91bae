#include "core/GatheredPieces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "support/CaseName.h"

namespace tessaril {
namespace {

constexpr std::size_t kRun = GatheredPieces::kRunSize;

struct GatheringCase {
    const char* name;
    std::vector<std::size_t> pieceSizes;
};

void PrintTo(const GatheringCase& row, std::ostream* out) {
    *out << row.name;
}

class Gathering : public testing::TestWithParam<GatheringCase> {};

// The runs join to the pieces, cut only where a piece ended, none longer
// than a run unless a single piece is.
TEST_P(Gathering, handsOnRunsCutWherePiecesEnded) {
    std::string whole;
    std::set<std::size_t> pieceEnds;
    std::vector<std::string> pieces;
    for (std::size_t index = 0; index < GetParam().pieceSizes.size(); ++index) {
        pieces.emplace_back(GetParam().pieceSizes[index], static_cast<char>('a' + index % 26));
        whole += pieces.back();
        pieceEnds.insert(whole.size());
    }
    std::vector<std::string> runs;
    std::size_t copiedLongRuns = 0;
    GatheredPieces gathered([&](std::string_view run) {
        runs.emplace_back(run);
        // A piece longer than a run goes on as it is: a long story is not copied.
        if (run.size() > kRun && std::none_of(pieces.begin(), pieces.end(), [run](auto& piece) {
                return piece.data() == run.data();
            })) {
            ++copiedLongRuns;
        }
    });
    for (const std::string& piece : pieces) {
        gathered.add(piece);
    }
    gathered.flush();

    std::string joined;
    for (const std::string& run : runs) {
        EXPECT_FALSE(run.empty());
        const bool onePiece = pieceEnds.contains(joined.size() + run.size()) &&
                              (joined.empty() || pieceEnds.contains(joined.size()));
        EXPECT_TRUE(run.size() <= kRun || onePiece) << run.size();
        joined += run;
        EXPECT_TRUE(pieceEnds.contains(joined.size()))
            << "a run cut inside a piece at " << joined.size();
    }
    EXPECT_EQ(joined, whole);
    EXPECT_EQ(copiedLongRuns, 0U);
    // Small pieces go on together: a call a run, not a piece.
    if (whole.size() <= kRun && !whole.empty()) {
        EXPECT_EQ(runs.size(), 1U);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, Gathering,
    testing::Values(GatheringCase{"none", {}}, GatheringCase{"onlyEmptyPieces", {0, 0, 0}},
                    GatheringCase{"manySmallInOneRun", std::vector<std::size_t>(1000, 60)},
                    GatheringCase{"manySmallOverSeveralRuns", std::vector<std::size_t>(5000, 61)},
                    GatheringCase{"exactlyARun", {kRun}},
                    GatheringCase{"fillingARunExactly", {kRun - 10, 10, 5}},
                    GatheringCase{"oneByteOver", {kRun - 10, 11, 5}},
                    GatheringCase{"longPieceBetweenShortOnes", {30, 3 * kRun + 7, 0, 30}},
                    GatheringCase{"longPiecesInARow", {kRun + 1, kRun + 1, 1}}),
    test::caseName);

}  // namespace
}  // namespace tessaril
