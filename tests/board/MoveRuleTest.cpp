// MoveRuleTest.cpp: which taps the board takes, and what the hit test finds on each kind of cell.
#include <tuple>

#include "BoardTest.h"
#include "platform/core/Physics.h"
#include "support/ParamNames.h"

namespace {

// Everything on the grid, to show that a refused tap changes nothing.
std::vector<std::tuple<std::string, float, float, int, float, size_t>> snapshot(const platform::Node& grid) {
    std::vector<std::tuple<std::string, float, float, int, float, size_t>> nodes;
    for (const auto& child : grid.getChildren()) {
        nodes.emplace_back(child->getName(), child->getPosition().x, child->getPosition().y, child->getLocalZOrder(),
                           child->getScaleX(), child->getChildrenCount());
    }
    return nodes;
}

class FirstTap : public BoardTestWithParam<Cell> {};

TEST_P(FirstTap, IsAcceptedAnywhere) {
    EXPECT_TRUE(tap(GetParam()));
    ASSERT_EQ(board->getHistory().size(), 1u);
    expectGridHolds({GetParam()}, true);
}

INSTANTIATE_TEST_SUITE_P(Cells, FirstTap, ::testing::Values(Cell{0, 0}, Cell{9, 9}, Cell{0, 9}, Cell{4, 4}, Cell{7, 2}),
                         [](const auto& info) { return testsupport::testName("cell", cellText(info.param)); });

struct Jump {
    Cell to;
    bool accepted;
};

class JumpFromCentre : public BoardTestWithParam<Jump> {};

TEST_P(JumpFromCentre, IsTakenOnlyWhenItIsAJump) {
    ASSERT_TRUE(tap({4, 4}));
    const auto before = snapshot(*board->getGrid());
    const platform::Node* current = board->getCurrentDot();

    platform::Node* const dot = nodeAt(GetParam().to);
    ASSERT_EQ(dot->getName(), "gridDot");
    EXPECT_EQ(board->makeDot(dot), GetParam().accepted);

    if (GetParam().accepted) {
        expectGridHolds({{4, 4}, GetParam().to}, true);
    } else {
        EXPECT_EQ(snapshot(*board->getGrid()), before);
        EXPECT_EQ(board->getCurrentDot(), current);
        EXPECT_EQ(board->getHistory().size(), 1u);
    }
    EXPECT_EQ(gameEnded, 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, JumpFromCentre,
                         ::testing::Values(Jump{{7, 4}, true}, Jump{{1, 4}, true}, Jump{{4, 1}, true},
                                           Jump{{4, 7}, true}, Jump{{2, 6}, true}, Jump{{2, 2}, true},
                                           Jump{{6, 6}, true}, Jump{{6, 2}, true}, Jump{{5, 5}, false},
                                           Jump{{4, 6}, false}, Jump{{6, 4}, false}, Jump{{9, 9}, false}),
                         [](const auto& info) {
                             return testsupport::testName("to", cellText(info.param.to),
                                                          info.param.accepted ? "accepted" : "refused");
                         });

class CellPrecedence : public BoardTestWithParam<SkinCase> {};

// The real images decide what the hit test finds; only grid dots may reach the board.
TEST_P(CellPrecedence, CurrentIsRadarVisitedIsBigDotUnvisitedIsGridDot) {
    useSkin(GetParam().choice);
    ASSERT_EQ(board->getSkin(), GetParam().instance());
    ASSERT_TRUE(tap({4, 4}));
    ASSERT_TRUE(tap({7, 4}));

    EXPECT_EQ(nodeAt({4, 4})->getName(), "bigDot");
    EXPECT_EQ(nodeAt({7, 4})->getName(), "radar");
    EXPECT_EQ(nodeAt({7, 7})->getName(), "gridDot");  // hinted: the tap reaches the grid dot
    // The hint's own box is the deepest there; only the tap routing lets the grid dot through.
    const platform::PhysicsBody* deepest = scene->getPhysicsWorld()->queryPoint(board->cellCentreWorld(7, 7));
    ASSERT_NE(deepest, nullptr);
    EXPECT_EQ(deepest->getNode()->getName(), "hintDot");
    EXPECT_EQ(nodeAt({0, 0})->getName(), "gridDot");  // not hinted
    ASSERT_TRUE(tap({7, 7}));
    EXPECT_EQ(nodeAt({7, 4})->getName(), "bigDot");
    EXPECT_EQ(nodeAt({7, 7})->getName(), "radar");
}

INSTANTIATE_TEST_SUITE_P(Skins, CellPrecedence, ::testing::ValuesIn(fixedSkins()), skinCaseName);

}  // namespace
