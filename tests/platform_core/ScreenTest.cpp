// ScreenTest.cpp: the no-border visible area for every reference frame, and pixel conversion.
#include <gtest/gtest.h>

#include "platform/core/Screen.h"
#include "support/ParamNames.h"

using namespace platform;

namespace {

// One reference window and what it should show. When design is false, designSize is not used and
// the frame itself serves as the design size.
struct Row {
    Size frame;
    bool design;
    Size designSize;
    Size visible;
    Vec2 origin;
};

class NoBorder : public ::testing::TestWithParam<Row> {};

TEST_P(NoBorder, GivesTheVisibleSizeAndOrigin) {
    const Row& row = GetParam();
    Screen screen;
    screen.setFrameSize(row.frame);
    if (row.design) screen.setDesignResolutionNoBorder(row.designSize);
    EXPECT_NEAR(screen.getVisibleSize().width, row.visible.width, 0.01f);
    EXPECT_NEAR(screen.getVisibleSize().height, row.visible.height, 0.01f);
    EXPECT_NEAR(screen.getVisibleOrigin().x, row.origin.x, 0.01f);
    EXPECT_NEAR(screen.getVisibleOrigin().y, row.origin.y, 0.01f);
    EXPECT_EQ(screen.getDesignSize(), row.design ? row.designSize : row.frame);

    // The window's corners are the visible area's corners.
    const Vec2 topLeft = screen.pixelToDesign({0, 0});
    EXPECT_NEAR(topLeft.x, row.origin.x, 0.01f);
    EXPECT_NEAR(topLeft.y, row.origin.y + row.visible.height, 0.01f);
    const Vec2 bottomRight = screen.pixelToDesign({row.frame.width, row.frame.height});
    EXPECT_NEAR(bottomRight.x, row.origin.x + row.visible.width, 0.01f);
    EXPECT_NEAR(bottomRight.y, row.origin.y, 0.01f);
    const Vec2 back = screen.designToPixel(screen.pixelToDesign({123, 456}));
    EXPECT_NEAR(back.x, 123.f, 0.01f);
    EXPECT_NEAR(back.y, 456.f, 0.01f);
}

// No-border scaling takes the larger of the two ratios, so the design covers the whole window and
// the excess is cut off evenly. For 640 by 960 with a 960 by 640 design, the ratios are 0.67 and
// 1.5. At 1.5 the visible width is 640 / 1.5 = 426.67, and the origin is (960 - 426.67) / 2 =
// 266.67.
INSTANTIATE_TEST_SUITE_P(ReferenceFrames, NoBorder,
                         ::testing::Values(Row{{320, 480}, false, {}, {320, 480}, {0, 0}},
                                           Row{{480, 800}, false, {}, {480, 800}, {0, 0}},
                                           Row{{640, 960}, true, {960, 640}, {426.67f, 640}, {266.67f, 0}},
                                           Row{{540, 960}, true, {960, 640}, {360, 640}, {300, 0}},
                                           Row{{1080, 1920}, true, {960, 640}, {360, 640}, {300, 0}},
                                           Row{{640, 1136}, true, {1136, 640}, {360.56f, 640}, {387.72f, 0}},
                                           Row{{768, 1024}, true, {1024, 768}, {576, 768}, {224, 0}},
                                           Row{{1536, 2048}, true, {2048, 1536}, {1152, 1536}, {448, 0}}),
                         [](const auto& info) {
                             // The test name is built from the frame size alone, and names within
                             // a suite must be unique, so two rows may not share a frame size.
                             return testsupport::frameName(info.param.frame.width, info.param.frame.height);
                         });

TEST(Screen, ClearingTheDesignResolutionFallsBackToTheFrame) {
    Screen screen;
    screen.setFrameSize({540, 960});
    screen.setDesignResolutionNoBorder({960, 640});
    // The height decides here: 960 / 640 = 1.5 is larger than 540 / 960.
    EXPECT_FLOAT_EQ(screen.getScale(), 1.5f);
    screen.clearDesignResolution();
    EXPECT_FLOAT_EQ(screen.getScale(), 1.f);
    EXPECT_EQ(screen.getVisibleSize(), Size(540, 960));
    EXPECT_EQ(screen.getVisibleOrigin(), Vec2(0, 0));
}

}  // namespace
