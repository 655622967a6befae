// ProbeModelTest.cpp: the physics world's view of the cells agrees with the game model on every
// cell: the hit test at a cell's centre, and what the eight probes around it find; and the board's
// rules need no physics step at all.
#include <tuple>

#include "BoardTest.h"
#include "persistence/Settings.h"
#include "rules/Game.h"
#include "support/ParamNames.h"

namespace {

// The node name the physics world must find at a cell's centre: a probe, which finds the deepest
// hit area, finds a resting hint dot on an unvisited cell one jump from the current one.
std::string probedName(const rules::Board& model, const rules::Cell cell, const bool hints) {
    switch (model.stateOf(cell)) {
        case rules::CellState::Current: return "radar";
        case rules::CellState::Visited: return "bigDot";
        case rules::CellState::Unvisited: break;
    }
    const std::optional<rules::Cell> current = model.current();
    return hints && current && rules::isJump(*current, cell) ? "hintDot" : "gridDot";
}

// A tap finds the front-most hit area, and a hint dot is drawn under its grid dot.
std::string tappedName(const rules::Board& model, const rules::Cell cell) {
    return probedName(model, cell, false);
}

struct AgreementCase {
    const char* name;
    std::vector<Cell> taps;
    int undos;
    bool hints;
};

class ProbesAgreeWithTheModel : public BoardTestWithParam<std::tuple<AgreementCase, SkinCase>> {};

TEST_P(ProbesAgreeWithTheModel, OnEveryCell) {
    const AgreementCase& c = std::get<0>(GetParam());
    persistence::Settings::getInstance()->setHints(c.hints);
    useSkin(std::get<1>(GetParam()).choice);
    for (const Cell& cell : c.taps) ASSERT_TRUE(tap(cell));
    for (int i = 0; i < c.undos; ++i) {
        board->undoLast();
        frames(1);
    }
    frames(60);  // the hint dots' pulse is over
    const rules::Board& model = board->getGame().board();
    for (int i = 0; i < rules::kCellCount; ++i) {
        const rules::Cell cell = rules::cellAt(i);
        platform::Node* const hit = nodeAt({cell.column, cell.row});
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->getName(), tappedName(model, cell)) << "hit test at " << cell.column << "," << cell.row;

        const auto found = board->directions(hit);
        const std::vector<rules::Cell> targets = rules::jumpTargets(cell);
        ASSERT_EQ(found.size(), targets.size()) << "probes off the grid find nothing, from " << cellText(cellOf(*hit));
        for (size_t j = 0; j < targets.size(); ++j) {
            EXPECT_EQ(cellOf(*found[j]), (Cell{targets[j].column, targets[j].row}));
            EXPECT_EQ(found[j]->getName(), probedName(model, targets[j], c.hints))
                << "probe " << j << " from " << cell.column << "," << cell.row;
        }
        EXPECT_EQ(board->lastMove(hit), model.movesLeftFrom(cell) == 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Games, ProbesAgreeWithTheModel,
    ::testing::Combine(
        ::testing::Values(AgreementCase{"Fresh", {}, 0, true}, AgreementCase{"OneVisit", {{4, 4}}, 0, true},
                          AgreementCase{"ACornerWalk", {{0, 3}, {3, 3}, {3, 0}, {5, 2}, {2, 2}}, 0, true},
                          AgreementCase{"HintsOff", {{4, 4}, {7, 4}, {7, 7}, {4, 7}}, 0, false},
                          AgreementCase{"AfterTwoUndos", {{4, 4}, {7, 4}, {7, 7}, {4, 7}}, 2, true}),
        ::testing::ValuesIn(fixedSkins())),
    [](const auto& info) {
        const SkinCase& skin = std::get<1>(info.param);
        return std::string(std::get<0>(info.param).name) + "_" +
               skinCaseName(::testing::TestParamInfo<SkinCase>(skin, info.index));
    });

using ProbeModelTest = BoardTest;

// Taps handed to the board in one frame, before any hit area of a visit has joined the physics
// world: the board's rules are the model's, so a stored game can be played back at once.
TEST_F(ProbeModelTest, AGamePlayedWithinOneFrameEndsAsTheModelSays) {
    const auto gridDotAt = [this](const Cell cell) -> platform::Node* {
        for (platform::Node* dot : gridChildren("gridDot")) {
            if (cellOf(*dot) == cell) return dot;
        }
        return nullptr;
    };
    const std::vector<Cell> moves{{0, 3}, {3, 3}, {3, 0}, {5, 2}, {2, 2}};
    for (const Cell& cell : moves) ASSERT_TRUE(board->makeDot(gridDotAt(cell))) << cellText(cell);
    EXPECT_FALSE(board->makeDot(gridDotAt({2, 6}))) << "not a jump from (2, 2)";
    EXPECT_FALSE(board->makeDot(gridDotAt({0, 0})));
    EXPECT_EQ(gameEnded, 1);
    EXPECT_EQ(board->getGame().score(), 6);
    EXPECT_EQ(board->getHistory().size(), moves.size());
}

}  // namespace
