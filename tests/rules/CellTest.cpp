// CellTest.cpp: the eight jumps and where the board's edges cut them off.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rules/Board.h"
#include "rules/Cell.h"
#include "support/ParamNames.h"

namespace {

using rules::Cell;

struct TargetCase {
    Cell from;
    std::vector<Cell> targets;  // in jump order
};

class JumpTargets : public ::testing::TestWithParam<TargetCase> {};

// The list is compared in order, then isJump is asked about all 100 cells, so list and predicate
// must agree both ways: a missing target and an extra one both fail. The start cell is not among
// its own targets, so isJump must refuse staying put.
TEST_P(JumpTargets, AreTheJumpsThatStayOnTheBoardInJumpOrder) {
    const TargetCase& c = GetParam();
    EXPECT_EQ(rules::jumpTargets(c.from), c.targets);
    for (int i = 0; i < rules::kCellCount; ++i) {
        const Cell to = rules::cellAt(i);
        const bool listed = std::find(c.targets.begin(), c.targets.end(), to) != c.targets.end();
        EXPECT_EQ(rules::isJump(c.from, to), listed) << to.column << "," << to.row;
    }
}

// The straight jumps of three come first, then the diagonal ones of two. From (2, 5) the jump left
// would land on column -1 and drops out, which leaves seven; the others keep their order.
INSTANTIATE_TEST_SUITE_P(
    Cells, JumpTargets,
    ::testing::Values(TargetCase{{0, 0}, {{3, 0}, {0, 3}, {2, 2}}}, TargetCase{{9, 9}, {{6, 9}, {9, 6}, {7, 7}}},
                      TargetCase{{1, 1}, {{4, 1}, {1, 4}, {3, 3}}},
                      TargetCase{{4, 4}, {{7, 4}, {1, 4}, {4, 1}, {4, 7}, {2, 6}, {2, 2}, {6, 6}, {6, 2}}},
                      TargetCase{{9, 0}, {{6, 0}, {9, 3}, {7, 2}}},
                      TargetCase{{2, 5}, {{5, 5}, {2, 2}, {2, 8}, {0, 7}, {0, 3}, {4, 7}, {4, 3}}}),
    [](const auto& info) { return testsupport::testName("from", info.param.from.column, info.param.from.row); });

TEST(Cells, EveryCellHasAtLeastThreeJumpsOnAnEmptyBoard) {
    int corners = 0;
    for (int i = 0; i < rules::kCellCount; ++i) {
        const Cell cell = rules::cellAt(i);
        ASSERT_EQ(rules::indexOf(cell), i);
        const auto targets = rules::jumpTargets(cell);
        EXPECT_GE(targets.size(), 3u) << cell.column << "," << cell.row;
        // The comparison adds 1 for a cell with exactly three jumps. Columns and rows 0, 1, 8 and
        // 9 lose both the straight and the diagonal jumps towards their edge.
        corners += targets.size() == 3;
    }
    EXPECT_EQ(corners, 16) << "the 2 x 2 block in each corner";
}

TEST(Cells, OffTheBoard) {
    for (const Cell cell : {Cell{-1, 0}, Cell{0, -1}, Cell{10, 0}, Cell{0, 10}, Cell{-3, 12}}) {
        EXPECT_FALSE(rules::onBoard(cell)) << cell.column << "," << cell.row;
    }
    EXPECT_TRUE(rules::onBoard({9, 9}));
    // Column 8 plus 3 is 11, so there is no landing cell and the optional comes back empty.
    EXPECT_FALSE(rules::jumpFrom({8, 4}, {3, 0}).has_value());
}

TEST(BoardStates, VisitsLeaveThemVisitedAndTheLatestCurrent) {
    rules::Board board;
    board.visit({4, 4});
    board.visit({7, 4});
    EXPECT_EQ(board.stateOf({7, 4}), rules::CellState::Current);
    EXPECT_EQ(board.stateOf({4, 4}), rules::CellState::Visited);
    EXPECT_EQ(board.stateOf({1, 4}), rules::CellState::Unvisited);
    EXPECT_EQ(board.openTargets({4, 4}), (std::vector<Cell>{{1, 4}, {4, 1}, {4, 7}, {2, 6}, {2, 2}, {6, 6}, {6, 2}}));
    EXPECT_EQ(board.movesLeftFrom({7, 4}), 6) << "(4, 4) is visited, (10, 4) off the board";
    // The second argument is the cell that becomes current again; the count of 1 below includes
    // it.
    board.leave({7, 4}, Cell{4, 4});
    EXPECT_EQ(board.stateOf({4, 4}), rules::CellState::Current);
    EXPECT_EQ(board.visitedCount(), 1);
}

}  // namespace
