// GameTest.cpp: the move rule, the end of a game, undo and replay, on the game model alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "rules/Game.h"
#include "support/GamePaths.h"
#include "support/ParamNames.h"

namespace {

using rules::Cell;
using rules::Game;
using rules::Verdict;

// Returns a value, so it cannot use the ASSERT macros, which need a void function: a refused move
// is reported with its cell and the remaining moves are still played. A move that ends the game
// counts as accepted.
Game played(const std::vector<Cell>& moves) {
    Game game;
    for (const Cell cell : moves) EXPECT_TRUE(rules::isAccepted(game.play(cell))) << cell.column << "," << cell.row;
    return game;
}

// The moves in before are played first and must be legal throughout, since a refusal among them
// fails the test by itself. The verdict is expected from both judge and play.
struct MoveCase {
    const char* name;
    std::vector<Cell> before;
    Cell move;
    Verdict verdict;
};

class MoveRule : public ::testing::TestWithParam<MoveCase> {};

// judge runs before play so that both are given the same position; if judge altered the game, the
// move list would show it before play could hide it.
TEST_P(MoveRule, JudgesAndPlaysAlike) {
    const MoveCase& c = GetParam();
    Game game = played(c.before);
    // A copy by value, taken before judge runs, so that it still holds the starting position when
    // the refused branch compares against it.
    const Game untouched = game;
    EXPECT_EQ(game.judge(c.move), c.verdict);
    EXPECT_EQ(game.moves(), untouched.moves()) << "judging changes nothing";
    EXPECT_EQ(game.play(c.move), c.verdict);
    if (rules::isAccepted(c.verdict)) {
        EXPECT_EQ(game.moves().size(), c.before.size() + 1);
        EXPECT_EQ(game.board().current(), c.move);
        EXPECT_EQ(game.board().stateOf(c.move), rules::CellState::Current);
        // A Visit has to leave the game running; of the accepted verdicts EndsGame alone ends it.
        EXPECT_EQ(game.ended(), c.verdict == Verdict::EndsGame);
    } else {
        EXPECT_EQ(game.moves(), untouched.moves()) << "a refused move changes nothing";
        EXPECT_EQ(game.board().current(), untouched.board().current());
        EXPECT_EQ(game.ended(), untouched.ended());
    }
}

// A corner game whose sixth move, (0, 0), leaves no jump.
const std::vector<Cell> kCornerGame{{0, 3}, {3, 3}, {3, 0}, {5, 2}, {2, 2}};

// Some rows break two rules at once and so fix which one is named. The current cell (4, 4) is no
// jump from itself, yet gives AlreadyVisited; (-2, 4) from (1, 4) has the shape of a jump but
// gives OffBoard; (0, 6) after the end is no jump from (0, 0) but gives GameOver. In LeavesNoJump
// the jumps from (0, 0) lead to (3, 0), (0, 3) and (2, 2), all visited.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveRule,
    ::testing::Values(MoveCase{"FirstMoveOnACorner", {}, {0, 0}, Verdict::Visit},
                      MoveCase{"FirstMoveAnywhere", {}, {5, 7}, Verdict::Visit},
                      MoveCase{"FirstMoveOffTheBoard", {}, {10, 0}, Verdict::OffBoard},
                      MoveCase{"ThreeRight", {{4, 4}}, {7, 4}, Verdict::Visit},
                      MoveCase{"ThreeLeft", {{4, 4}}, {1, 4}, Verdict::Visit},
                      MoveCase{"ThreeDown", {{4, 4}}, {4, 1}, Verdict::Visit},
                      MoveCase{"ThreeUp", {{4, 4}}, {4, 7}, Verdict::Visit},
                      MoveCase{"TwoUpLeft", {{4, 4}}, {2, 6}, Verdict::Visit},
                      MoveCase{"TwoDownLeft", {{4, 4}}, {2, 2}, Verdict::Visit},
                      MoveCase{"TwoUpRight", {{4, 4}}, {6, 6}, Verdict::Visit},
                      MoveCase{"TwoDownRight", {{4, 4}}, {6, 2}, Verdict::Visit},
                      MoveCase{"OneDiagonal", {{4, 4}}, {5, 5}, Verdict::NotAJump},
                      MoveCase{"TwoStraight", {{4, 4}}, {4, 6}, Verdict::NotAJump},
                      MoveCase{"KnightLike", {{4, 4}}, {6, 5}, Verdict::NotAJump},
                      MoveCase{"TheCurrentCell", {{4, 4}}, {4, 4}, Verdict::AlreadyVisited},
                      MoveCase{"BackToAVisitedCell", {{4, 4}, {7, 4}}, {4, 4}, Verdict::AlreadyVisited},
                      MoveCase{"LeftOfTheBoard", {{1, 4}}, {-2, 4}, Verdict::OffBoard},
                      MoveCase{"AboveTheBoard", {{4, 8}}, {4, 11}, Verdict::OffBoard},
                      MoveCase{"LeavesNoJump", kCornerGame, {0, 0}, Verdict::EndsGame},
                      MoveCase{"LeavesOneJump", {{0, 3}, {3, 3}}, {3, 0}, Verdict::Visit},
                      MoveCase{
                          "AfterTheEnd", {{0, 3}, {3, 3}, {3, 0}, {5, 2}, {2, 2}, {0, 0}}, {0, 6}, Verdict::GameOver}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameEnd, ScoreCountsEveryMoveTheEndingOneIncluded) {
    Game game = played(kCornerGame);
    EXPECT_EQ(game.score(), 5);
    // The game stands on (2, 2): (5, 2) is visited and the jumps left and down leave the board, so
    // (2, 5), (0, 4), (0, 0), (4, 4) and (4, 0) remain.
    EXPECT_EQ(game.movesLeft(), 5);
    ASSERT_EQ(game.play({0, 0}), Verdict::EndsGame);
    EXPECT_EQ(game.score(), 6);
    EXPECT_TRUE(game.ended());
    EXPECT_EQ(game.movesLeft(), 0);
}

TEST(GameEnd, AFullTourEndsOnItsHundredthMoveWithTheHighestScore) {
    const auto tour = testsupport::findGame(100);
    ASSERT_EQ(tour.size(), 100u);
    Game game;
    for (size_t i = 0; i < tour.size(); ++i) {
        // At an earlier cell the next one of the tour is still open, so the verdict must be Visit;
        // the last cell fills the board and no jump can be left.
        const Verdict expected = i + 1 < tour.size() ? Verdict::Visit : Verdict::EndsGame;
        ASSERT_EQ(game.play({tour[i].first, tour[i].second}), expected) << "move " << i;
    }
    EXPECT_EQ(game.score(), rules::kMaxScore);
    EXPECT_EQ(game.board().visitedCount(), rules::kCellCount);
}

// Random games checked against the test helpers' own jump rule, written apart from the model.
TEST(GameAgainstAnIndependentRule, EveryCellOfRandomGamesIsJudgedAsTheHelperSays) {
    // A fixed seed with plain remainders gives the same games on every run and platform, as the
    // C++ standard fixes the sequence of mt19937.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        Game game;
        std::vector<testsupport::Cell> path;
        const testsupport::Cell first{static_cast<int>(random() % 10), static_cast<int>(random() % 10)};
        ASSERT_EQ(game.play({first.first, first.second}), Verdict::Visit);
        path.push_back(first);
        // path mirrors the game's moves, with the current cell at its back. judge leaves the game
        // alone, so all hundred cells are judged from one position before one of the open jumps is
        // played.
        while (!game.ended()) {
            const auto open = testsupport::openJumps(path.back(), path);
            for (int c = 0; c < 10; ++c) {
                for (int r = 0; r < 10; ++r) {
                    const bool legal = std::find(open.begin(), open.end(), testsupport::Cell{c, r}) != open.end();
                    ASSERT_EQ(rules::isAccepted(game.judge({c, r})), legal) << c << "," << r;
                }
            }
            // This check also keeps the remainder below from dividing by zero.
            ASSERT_FALSE(open.empty()) << "a running game always has a move";
            const auto next = open[random() % open.size()];
            path.push_back(next);
            const Verdict verdict = game.play({next.first, next.second});
            // next is already in path here, so the helper counts it as visited, just as the game
            // does after the move. The game must end exactly when the helper finds no jump.
            ASSERT_EQ(verdict == Verdict::EndsGame, testsupport::openJumps(next, path).empty());
        }
        EXPECT_EQ(game.score(), static_cast<int>(path.size()));
    }
}

TEST(Undo, TakesBackTheLastMoveAndItsCellIsAMoveAgain) {
    Game game = played({{4, 4}, {7, 4}, {7, 7}});
    ASSERT_TRUE(game.undo());
    EXPECT_EQ(game.moves(), (std::vector<Cell>{{4, 4}, {7, 4}}));
    EXPECT_EQ(game.board().current(), (Cell{7, 4}));
    EXPECT_EQ(game.board().stateOf({7, 7}), rules::CellState::Unvisited);
    EXPECT_EQ(game.board().stateOf({4, 4}), rules::CellState::Visited);
    EXPECT_EQ(game.score(), 2);
    // The undone cell is played again from (7, 4), which would be refused if undo had left it
    // marked or had not moved the current cell back.
    EXPECT_EQ(game.play({7, 7}), Verdict::Visit);
}

TEST(Undo, OfTheOnlyMoveLeavesAnEmptyGameWhoseNextMoveIsFree) {
    Game game = played({{4, 4}});
    ASSERT_TRUE(game.undo());
    EXPECT_FALSE(game.started());
    EXPECT_EQ(game.board().current(), std::nullopt);
    EXPECT_EQ(game.board().visitedCount(), 0);
    EXPECT_FALSE(game.undo()) << "nothing is left to take back";
    // (9, 9) is no jump from (4, 4), so a Visit shows that undo left no current cell behind to
    // measure from.
    EXPECT_EQ(game.play({9, 9}), Verdict::Visit);
}

TEST(Undo, OfTheEndingMoveLetsTheGameGoOn) {
    Game game = played(kCornerGame);
    ASSERT_EQ(game.play({0, 0}), Verdict::EndsGame);
    ASSERT_TRUE(game.undo());
    EXPECT_FALSE(game.ended());
    EXPECT_EQ(game.score(), 5);
    // The position is again that of the five moves, so the same move must get the same verdict; an
    // end flag that outlived undo would give GameOver.
    EXPECT_EQ(game.judge({0, 0}), Verdict::EndsGame);
}

struct ReplayCase {
    const char* name;
    std::vector<Cell> moves;
    // The refused move's place and reason; -1 when the whole list is a game.
    int refusedAt;
    // Read only when refusedAt is not negative; the rows with -1 carry Visit as a filler.
    Verdict verdict;
};

// The fixture shares its name with the result type of the model, so that type has to be spelled
// rules::Replay in this namespace.
class Replay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(Replay, RebuildsTheGameOrNamesTheFirstBrokenRule) {
    const ReplayCase& c = GetParam();
    const rules::Replay result = rules::replay(c.moves);
    if (c.refusedAt < 0) {
        EXPECT_FALSE(result.refused.has_value());
        EXPECT_EQ(result.game.moves(), c.moves);
        return;
    }
    ASSERT_TRUE(result.refused.has_value());
    EXPECT_EQ(result.refused->index, static_cast<size_t>(c.refusedAt));
    EXPECT_EQ(result.refused->cell, c.moves[c.refusedAt]);
    EXPECT_EQ(result.refused->verdict, c.verdict);
    EXPECT_STRNE(rules::describe(c.verdict), rules::describe(Verdict::Visit));
    // The refused index is also the number of moves kept: (8, 5) refused at index 2 leaves (4, 4)
    // and (7, 4).
    const std::vector<Cell> kept(c.moves.begin(), c.moves.begin() + c.refusedAt);
    EXPECT_EQ(result.game.moves(), kept) << "the moves before the broken one are kept";
}

// Replay stops at the first refusal: OutOfRangeFirst keeps nothing, although (0, 7) alone would be
// a legal first move. AnEndedGame shows that a list whose last move ends the game is still whole.
INSTANTIATE_TEST_SUITE_P(
    Lists, Replay,
    ::testing::Values(
        ReplayCase{"Empty", {}, -1, Verdict::Visit},
        ReplayCase{"AGameGoingOn", {{4, 4}, {7, 4}, {7, 7}, {4, 7}}, -1, Verdict::Visit},
        ReplayCase{"AnEndedGame", {{0, 3}, {3, 3}, {3, 0}, {5, 2}, {2, 2}, {0, 0}}, -1, Verdict::Visit},
        ReplayCase{"AnIllegalJump", {{4, 4}, {7, 4}, {8, 5}}, 2, Verdict::NotAJump},
        ReplayCase{"ARepeatedCell", {{4, 4}, {7, 4}, {4, 4}}, 2, Verdict::AlreadyVisited},
        ReplayCase{"OutOfRangeFirst", {{0, 10}, {0, 7}}, 0, Verdict::OffBoard},
        ReplayCase{"OutOfRangeLater", {{8, 8}, {11, 8}}, 1, Verdict::OffBoard},
        ReplayCase{"AMoveAfterTheEnd", {{0, 3}, {3, 3}, {3, 0}, {5, 2}, {2, 2}, {0, 0}, {0, 6}}, 6, Verdict::GameOver}),
    [](const auto& info) { return std::string(info.param.name); });

// After the undo the list is (4, 4), (7, 4), (7, 1). The undone (7, 7) must leave no trace, so
// replaying those three moves alone has to give the same state on every cell.
TEST(Replay, OfAPlayedGameWithUndosGivesTheSameGame) {
    Game game = played({{4, 4}, {7, 4}, {7, 7}});
    game.undo();
    game.play({7, 1});
    const rules::Replay again = rules::replay(game.moves());
    ASSERT_FALSE(again.refused.has_value());
    EXPECT_EQ(again.game.moves(), game.moves());
    EXPECT_EQ(again.game.score(), game.score());
    for (int i = 0; i < rules::kCellCount; ++i) {
        EXPECT_EQ(again.game.board().stateOf(rules::cellAt(i)), game.board().stateOf(rules::cellAt(i))) << i;
    }
}

}  // namespace
