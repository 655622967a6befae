// GameEndTest.cpp: a tap that leaves no move ends the game; a full tour draws 99 dots.
#include <algorithm>
#include <array>

#include "BoardTest.h"
#include "support/GamePaths.h"
#include "support/ParamNames.h"

namespace {

// Plays games to their last move and checks what the board keeps when no jump is left. The
// accepted moves are tapped first, then the closing tap, which must be refused and send
// "gameEnded" once. One suite uses short games that end in a corner, the other a tour of all 100
// cells.
struct Ending {
    std::vector<Cell> moves;  // all accepted
    Cell last;                // one jump away, every onward jump visited or off the grid
};

class GameEnd : public BoardTestWithParam<Ending> {};

TEST_P(GameEnd, SendsGameEndedAndLeavesTheDotUndrawn) {
    for (const Cell& cell : GetParam().moves) ASSERT_TRUE(tap(cell));
    // Taken before the closing tap, since the same hints must still be there after it.
    const auto hintsBefore = cellsOf("hintDot");

    EXPECT_FALSE(tap(GetParam().last));

    EXPECT_EQ(gameEnded, 1);
    EXPECT_TRUE(gridChildren("radar").empty());
    EXPECT_EQ(board->getHistory().size(), GetParam().moves.size());
    EXPECT_EQ(gridChildren("bigDot").size(), GetParam().moves.size());
    EXPECT_EQ(nodeAt(GetParam().last)->getName(), "gridDot");
    EXPECT_EQ(cellsOf("hintDot"), hintsBefore);  // left under the end panel
}

// From (0, 0) the jumps lead three cells straight to (3, 0) and (0, 3) or two diagonally to (2,
// 2), all visited. The second case is the same path mirrored through 9 - c and 9 - r.
INSTANTIATE_TEST_SUITE_P(Corners, GameEnd,
                         ::testing::Values(Ending{{{0, 3}, {3, 3}, {3, 0}, {5, 2}, {2, 2}}, {0, 0}},
                                           Ending{{{9, 6}, {6, 6}, {6, 9}, {4, 7}, {7, 7}}, {9, 9}}),
                         [](const auto& info) { return testsupport::testName("last", cellText(info.param.last)); });

using GameEndTest = BoardTest;

TEST_F(GameEndTest, AFullTourDrawsNinetyNineDotsAndTheLastTapEndsTheGame) {
    const std::vector<Cell> tour = testsupport::findGame(100);
    ASSERT_EQ(tour.size(), 100u);
    std::vector<Cell> visits;
    // Stops one short of the end, as the last cell is refused and checked separately. The grid is
    // verified after each of the 99 moves.
    for (size_t i = 0; i + 1 < tour.size(); ++i) {
        ASSERT_TRUE(tap(tour[i])) << "move " << i;
        visits.push_back(tour[i]);
        expectGridHolds(visits, true);
        ASSERT_FALSE(HasFailure()) << "after move " << i;
    }
    EXPECT_EQ(gameEnded, 0);
    EXPECT_FALSE(tap(tour.back()));
    EXPECT_EQ(gameEnded, 1);
    EXPECT_EQ(gridChildren("bigDot").size(), 99u);
    EXPECT_EQ(board->getHistory().size(), 99u);
}

}  // namespace
