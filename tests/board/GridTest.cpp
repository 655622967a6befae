// GridTest.cpp: the grid's geometry on several screens and its 100 dots.
#include "BoardTest.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Physics.h"
#include "support/ParamNames.h"

namespace {

// Checks where the grid lies on several frames, what a new board logs, and how its dots are
// ordered and found. The geometry suite starts the engine with its own frame size, while the other
// tests use the fixture's default. No move is made here, so the board is seen as it is before the
// first tap.
struct Screen {
    platform::Size frame;
};

class GridGeometry : public BoardTestWithParam<Screen> {
protected:
    // Replaces the base's SetUp instead of calling it, so the engine is started once, with this
    // frame.
    void SetUp() override { start(GetParam().frame); }
};

TEST_P(GridGeometry, IsAsWideAsTheVisibleAreaAndCentredVertically) {
    const platform::Size visible = platform::engine().getVisibleSize();
    const platform::Vec2 origin = platform::engine().getVisibleOrigin();
    const platform::Node* grid = board->getGrid();
    const platform::Vec2 corner = grid->getWorldPosition();
    const float side = grid->getContentSize().width;

    EXPECT_FLOAT_EQ(side, visible.width);
    EXPECT_FLOAT_EQ(grid->getContentSize().height, visible.width);
    EXPECT_FLOAT_EQ(corner.x, origin.x);
    EXPECT_FLOAT_EQ(corner.x + side, origin.x + visible.width);
    // The margin below the grid equals the margin above it.
    EXPECT_NEAR(corner.y - origin.y, origin.y + visible.height - (corner.y + side), 1e-3);
    // A cell is a tenth of the side, so its centre is a twentieth in: 18 on a side of 360, and 342
    // for the last cell.
    EXPECT_FLOAT_EQ(board->cellCentreWorld(0, 0).x, corner.x + side / 20);
    EXPECT_FLOAT_EQ(board->cellCentreWorld(9, 9).y, corner.y + side * 19 / 20);
}

INSTANTIATE_TEST_SUITE_P(Screens, GridGeometry,
                         ::testing::Values(Screen{{540, 960}}, Screen{{640, 960}}, Screen{{768, 1024}},
                                           Screen{{1080, 1920}}),
                         [](const auto& info) {
                             return testsupport::frameName(info.param.frame.width, info.param.frame.height);
                         });

using GridTest = BoardTest;

TEST_F(GridTest, LogsItsSizeWithTheLeadingSpace) {
    // Capturing starts after the fixture's own board was made, so the count of one belongs to the
    // board added next.
    platform::LogCapture capture;
    addBoard();
    EXPECT_EQ(capture.count(" grid width 360.000000"), 1u);
    EXPECT_EQ(capture.count(" grid height 360.000000"), 1u);
}

TEST_F(GridTest, EveryCellHoldsOneGridDotFoundByTheHitTest) {
    const auto dots = gridChildren("gridDot");
    ASSERT_EQ(dots.size(), 100u);
    // No hints, markers or segments exist before the first move, so the dots are the grid's only
    // children.
    EXPECT_EQ(board->getGrid()->getChildrenCount(), 100u);
    // Added column by column, each column from the bottom row up.
    EXPECT_EQ(cellOf(*dots[1]), Cell(0, 1));
    // With ten rows to a column, index 10 is the first dot of the second column.
    EXPECT_EQ(cellOf(*dots[10]), Cell(1, 0));
    for (int c = 0; c < 10; ++c) {
        for (int r = 0; r < 10; ++r) {
            const platform::Node* dot = nodeAt({c, r});
            ASSERT_NE(dot, nullptr);
            EXPECT_EQ(dot->getName(), "gridDot");
            EXPECT_EQ(dot->getWorldPosition(), board->cellCentreWorld(c, r));
            // The hit area covers the whole dot node, not just a part of it.
            EXPECT_EQ(dot->getPhysicsBody()->getBoxSize(), dot->getContentSize());
        }
    }
    EXPECT_EQ(board->getCurrentDot(), nullptr);
    EXPECT_TRUE(board->getHistory().empty());
}

}  // namespace
