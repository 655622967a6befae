// CoverTest.cpp: what lies wholly behind an opaque layer covering the view is not drawn; anything
// that could still show through is.
#include <gtest/gtest.h>

#include "DrawFixture.h"
#include "platform/core/Engine.h"
#include "platform/draw/Layer.h"
#include "support/ParamNames.h"

namespace platform_draw_tests {

namespace {

// Counts its own draws.
class Counted : public platform::LayerColor {
public:
    // Counts before handing on to the real drawing, so a layer the engine skips stays at 0 while a
    // drawn one still shows its pixels.
    void draw(platform::DrawContext& ctx, const platform::Affine& world, uint8_t opacity) override {
        ++draws;
        LayerColor::draw(ctx, world, opacity);
    }
    int draws = 0;
};

struct CoverCase {
    const char* what;
    Color4B colour;
    float x, y, w, h;
    // Whether the cover should keep the layer below from being drawn at all.
    bool hidesBelow;
};

class CoverTest : public DrawFixture, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(CoverTest, DrawsOnlyWhatCanShow) {
    start();
    const CoverCase c = GetParam();
    // Built with createNode and then initWithColor, because LayerColor::create would give a plain
    // layer without the counter.
    auto below = platform::createNode<Counted>();
    ASSERT_TRUE(below->initWithColor(kRed, 50, 50));
    scene->addChild(below, 0);
    auto cover = platform::LayerColor::create(c.colour, c.w, c.h);
    cover->setPosition(c.x, c.y);
    scene->addChild(cover, 1);
    const Image image = draw();
    EXPECT_EQ(below->draws, c.hidesBelow ? 0 : 1) << c.what;
    // What is seen is the same either way.
    const Color4B seen = at(image, 10, 10);
    // An opaque cover that reaches (10, 10) must show its own colour there. The translucent one
    // leaves a mix of blue and red, so the test asks only that the pixel is not the black
    // background.
    if (c.colour.a == 255 && c.x <= 10 && c.y <= 10) {
        EXPECT_EQ(seen, c.colour) << c.what;
    } else {
        EXPECT_NE(seen, kBlack) << c.what;
    }
}

// The view is 200 by 200. The larger cover runs from -20 to 240 and hides everything, while a
// height of 190 or a shift of 5 leaves a strip open, and that is enough for the layer below to be
// drawn.
INSTANTIATE_TEST_SUITE_P(Covers, CoverTest,
                         ::testing::Values(CoverCase{"opaque over the whole view", kBlue, 0, 0, 200, 200, true},
                                           CoverCase{"larger than the view", kBlue, -20, -20, 260, 260, true},
                                           CoverCase{"translucent", {0, 0, 255, 128}, 0, 0, 200, 200, false},
                                           CoverCase{"short of the top", kBlue, 0, 0, 200, 190, false},
                                           CoverCase{"moved aside", kBlue, 5, 0, 200, 200, false}),
                         [](const auto& info) { return testsupport::testName(info.param.what); });

TEST_F(DrawFixture, ALayerFadingInStillLetsWhatIsBelowShow) {
    start();
    auto below = platform::createNode<Counted>();
    ASSERT_TRUE(below->initWithColor(kRed, 50, 50));
    scene->addChild(below, 0);
    auto cover = platform::LayerColor::create(kBlue, 200, 200);
    // The colour's own alpha is 255 here, so the node's opacity must count as well when deciding
    // whether a layer is opaque.
    cover->setOpacity(200);
    scene->addChild(cover, 1);
    draw();
    EXPECT_EQ(below->draws, 1);
    cover->setOpacity(255);
    draw();
    // The count is a running total: 1 from the first frame and nothing added by the second, where
    // the cover is fully opaque.
    EXPECT_EQ(below->draws, 1);
}

}  // namespace

}  // namespace platform_draw_tests
