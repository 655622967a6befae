// ProbeTest.cpp: the eight jump probes, and the hint dots they place.
#include "BoardTest.h"
#include "persistence/Settings.h"
#include "support/ParamNames.h"

namespace {

using ProbeTest = BoardTest;

// Expected cells come from the eight offsets (+-3, 0), (0, +-3) and (+-2, +-2). From (0, 0) a
// negative offset leaves the grid, so (3, 0), (0, 3) and (2, 2) remain. They are compared index by
// index, so reordering the probes fails this test even if the same cells are found.
TEST_F(ProbeTest, CornerFindsThreeGridDotsInProbeOrder) {
    const auto found = board->directions(nodeAt({0, 0}));
    ASSERT_EQ(found.size(), 3u);  // the five probes off the grid find nothing
    const std::vector<Cell> expected{{3, 0}, {0, 3}, {2, 2}};
    for (size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i]->getName(), "gridDot");
        EXPECT_EQ(cellOf(*found[i]), expected[i]);
    }
}

// With the marker on (4, 4), cell (7, 4) is three columns away and counts as a neighbour, while
// (5, 4) is a single step and does not. The visit to (7, 4) would leave open jumps such as (7, 7),
// so it is not a last move.
TEST_F(ProbeTest, CurrentPositionAndLastMoveFollowTheVisitedCells) {
    ASSERT_TRUE(tap({4, 4}));
    EXPECT_TRUE(board->hasNeighbour(nodeAt({7, 4})));
    EXPECT_FALSE(board->hasNeighbour(nodeAt({5, 4})));
    EXPECT_FALSE(board->lastMove(nodeAt({7, 4})));
}

struct HintCase {
    std::vector<Cell> taps;
    std::set<Cell> hints;
};

class Hints : public BoardTestWithParam<HintCase> {};

TEST_P(Hints, LieOnEveryUnvisitedCellOneJumpAway) {
    for (const Cell& cell : GetParam().taps) ASSERT_TRUE(tap(cell));
    EXPECT_EQ(cellsOf("hintDot"), GetParam().hints);
    // The set above folds two hint dots on one cell into one entry, so the node count is compared
    // as well to catch duplicates.
    EXPECT_EQ(gridChildren("hintDot").size(), GetParam().hints.size());
    expectGridHolds(GetParam().taps, true);
}

// In the last case the marker ends on (4, 7). Of its eight probes (7, 7) and (4, 4) are visited
// and (4, 10) is off the grid, which leaves five hints.
INSTANTIATE_TEST_SUITE_P(
    Visits, Hints,
    ::testing::Values(HintCase{{{0, 0}}, {{3, 0}, {0, 3}, {2, 2}}},
                      HintCase{{{4, 4}}, {{7, 4}, {1, 4}, {4, 1}, {4, 7}, {2, 6}, {2, 2}, {6, 6}, {6, 2}}},
                      // Back next to the first dot: none on visited cells, none off the grid.
                      HintCase{{{0, 0}, {3, 0}}, {{6, 0}, {3, 3}, {1, 2}, {5, 2}}},
                      HintCase{{{4, 4}, {7, 4}, {7, 7}, {4, 7}}, {{1, 7}, {2, 9}, {2, 5}, {6, 9}, {6, 5}}}),
    [](const auto& info) {
        return testsupport::testName("visits", info.param.taps.size(), "at", cellText(info.param.taps.back()));
    });

TEST_F(ProbeTest, HintsOffMakesNoneAndStillRemovesTheOldOnes) {
    ASSERT_TRUE(tap({4, 4}));
    ASSERT_EQ(gridChildren("hintDot").size(), 8u);
    // The setting changes between two visits, so the eight hints from the first are still on the
    // grid when the second has to clear them.
    persistence::Settings::getInstance()->setHints(false);
    ASSERT_TRUE(tap({7, 4}));
    EXPECT_TRUE(gridChildren("hintDot").empty());
    expectGridHolds({{4, 4}, {7, 4}}, false);
}

}  // namespace
