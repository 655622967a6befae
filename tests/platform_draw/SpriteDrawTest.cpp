// SpriteDrawTest.cpp: sprites and colour layers drawn headless, read back by pixel: tint,
// opacity cascade, z-order, batching, missing and undecodable images.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "DrawFixture.h"
#include "platform/draw/Layer.h"
#include "platform/draw/Sprite.h"

namespace platform_draw_tests {
namespace {

using platform::LayerColor;
using platform::Sprite;

// Draws sprites and colour layers and checks them by reading single pixels and the engine's quad
// and draw call counters. The fixture writes a white and a red 20x20 image before each test, and
// its helper creates, places and attaches a sprite. A test then calls draw(), which returns the
// frame as an image, and at() looks up a pixel with y counted upwards. Colours that went through
// tint or opacity are compared with NearColour, which lets red, green and blue each be off by one
// and ignores alpha; others must match exactly.
MATCHER_P(NearColour, expected, "") {
    // Half opacity has no exact byte result: 128 of 128 out of 255 is 64.25, so a renderer may
    // round to either side.
    const auto close = [](int a, int b) { return std::abs(a - b) <= 1; };
    return close(arg.r, expected.r) && close(arg.g, expected.g) && close(arg.b, expected.b);
}

class SpriteDrawTest : public DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        writeImage("white.png", solidImage(20, 20, kWhite));
        writeImage("red.png", solidImage(20, 20, kRed));
    }
    // A sprite centred on (x, y).
    std::shared_ptr<Sprite> sprite(const std::string& image, float x, float y, platform::Node* parent = nullptr) {
        // An image that cannot be loaded still gives a sprite, without texture and 0 x 0 in size,
        // so write the file before calling this.
        auto s = Sprite::create(image);
        s->setPosition(x, y);
        (parent ? parent : scene.get())->addChild(s);
        // The node it was added to keeps the sprite alive, so a caller may drop the result, as the
        // batching test does.
        return s;
    }
};

TEST_F(SpriteDrawTest, ImageSpriteTakesTheImageSizeAndIsCentredOnItsPosition) {
    const auto s = sprite("white.png", 50, 50);
    EXPECT_EQ(s->getContentSize(), Size(20, 20));
    EXPECT_EQ(s->getImageName(), "white.png");
    const Image image = draw();
    // 20 wide and centred on 50, the quad runs from 40 to 60: pixels 40 and 59 are the outermost
    // inside, 39 and 60 the first outside.
    EXPECT_EQ(at(image, 40, 40), kWhite);
    EXPECT_EQ(at(image, 59, 59), kWhite);
    EXPECT_EQ(at(image, 39, 50), kBlack);
    EXPECT_EQ(at(image, 60, 50), kBlack);
}

TEST_F(SpriteDrawTest, ImageIsShownUprightAndUnmirrored) {
    Image quarters = solidImage(40, 40, kRed);  // top row red, green; bottom row blue, white
    fillBlock(quarters, 20, 0, 20, 20, kGreen);
    fillBlock(quarters, 0, 20, 20, 20, kBlue);
    fillBlock(quarters, 20, 20, 20, 20, kWhite);
    writeImage("quarters.png", quarters);
    sprite("quarters.png", 100, 100);  // 80 .. 120 both ways
    const Image image = draw();
    // A vertical flip would swap red with blue here, and a mirrored image red with green.
    EXPECT_EQ(at(image, 85, 115), kRed);
    EXPECT_EQ(at(image, 115, 115), kGreen);
    EXPECT_EQ(at(image, 85, 85), kBlue);
    EXPECT_EQ(at(image, 115, 85), kWhite);
}

TEST_F(SpriteDrawTest, ColourTintsTheImage) {
    const struct {
        platform::Color3B tint;
        Color4B seen;
    } cases[] = {{{255, 0, 0}, kRed}, {{0, 128, 255}, {0, 128, 255, 255}}, {{255, 255, 255}, kWhite}};
    for (const auto& c : cases) {
        const auto s = sprite("white.png", 50, 50);
        s->setColor(c.tint);
        EXPECT_THAT(at(draw(), 50, 50), NearColour(c.seen));
        // Removed so that the next case's sprite is alone at this spot.
        s->removeFromParent();
    }
}

TEST_F(SpriteDrawTest, OpacityCascadesToChildrenUnlessTurnedOff) {
    auto parent = platform::Node::create();
    scene->addChild(parent);
    parent->setOpacity(128);
    const auto child = sprite("white.png", 50, 50, parent.get());
    child->setOpacity(128);
    // Both opacities multiply: 255 * 128/255 * 128/255 is about 64 over black.
    EXPECT_THAT(at(draw(), 50, 50), NearColour(Color4B{64, 64, 64, 255}));
    // The switch belongs to the node that passes its opacity down; the child then draws with its
    // own 128 alone.
    parent->setCascadeOpacityEnabled(false);
    EXPECT_THAT(at(draw(), 50, 50), NearColour(Color4B{128, 128, 128, 255}));
}

TEST_F(SpriteDrawTest, HigherZDrawsOverAndEqualZKeepsTheOrderOfAddition) {
    const auto red = sprite("red.png", 50, 50);
    const auto white = sprite("white.png", 60, 60);
    EXPECT_EQ(at(draw(), 55, 55), kWhite);  // equal z: added later, drawn later
    red->setLocalZOrder(1);
    EXPECT_EQ(at(draw(), 55, 55), kRed);
    // A child with negative z goes under its parent's own quad.
    const auto under = sprite("white.png", 10, 10, red.get());
    // (10, 10) is the centre of red's own space, so this quad lies exactly behind red. Pixel 45 is
    // outside the other white sprite, which starts at 50.
    under->setLocalZOrder(-1);
    EXPECT_EQ(at(draw(), 45, 45), kRed);
}

TEST_F(SpriteDrawTest, ConsecutiveQuadsOfOneTextureShareADrawCall) {
    for (int i = 0; i < 3; ++i) sprite("white.png", 20.f + 30.f * i, 50);
    draw();
    EXPECT_EQ(platform::engine().lastQuads(), 3u);
    EXPECT_EQ(platform::engine().lastDrawCalls(), 1u);
    sprite("red.png", 20, 100);
    sprite("white.png", 50, 100);
    draw();
    // Draw order is three white, one red, one white. The last white cannot join the first batch
    // across the red, so five quads take three calls.
    EXPECT_EQ(platform::engine().lastDrawCalls(), 3u);
}

TEST_F(SpriteDrawTest, ColourLayerFillsFromItsLowerLeftCornerWithItsAlphaAsOpacity) {
    auto layer = LayerColor::create({0, 0, 255, 255}, 50, 30);
    // The position is the lower left corner, so 50 x 30 fills x 10 to 59 and y 20 to 49.
    layer->setPosition(10, 20);
    scene->addChild(layer);
    EXPECT_EQ(layer->getOpacity(), 255);
    Image image = draw();
    EXPECT_EQ(at(image, 10, 20), kBlue);
    EXPECT_EQ(at(image, 59, 49), kBlue);
    EXPECT_EQ(at(image, 9, 20), kBlack);
    EXPECT_EQ(at(image, 10, 50), kBlack);
    layer->removeFromParent();

    auto parent = platform::Node::create();
    parent->setOpacity(128);
    scene->addChild(parent);
    auto faint = LayerColor::create({0, 0, 255, 128});
    EXPECT_EQ(faint->getContentSize(), frame);  // no design resolution: the window size
    EXPECT_EQ(faint->getOpacity(), 128);
    parent->addChild(faint);
    image = draw();
    EXPECT_THAT(at(image, 0, 0), NearColour(Color4B{0, 0, 64, 255}));
    EXPECT_THAT(at(image, 199, 199), NearColour(Color4B{0, 0, 64, 255}));
}

TEST_F(SpriteDrawTest, MissingImageLogsOnceAndDrawsNothing) {
    // Capturing starts before the sprite exists, because the message is logged while it is
    // created.
    platform::LogCapture log;
    const auto s = sprite("missing.png", 50, 50);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getTexture(), nullptr);
    EXPECT_EQ(s->getContentSize(), Size(0, 0));
    EXPECT_EQ(s->getImageName(), "missing.png");
    EXPECT_EQ(log.count("cannot load image missing.png"), 1u) << testing::PrintToString(log.lines());
    const Image image = draw();
    EXPECT_EQ(at(image, 50, 50), kBlack);
    // The counter shows that no quad was submitted at all, which a black pixel alone could not
    // tell.
    EXPECT_EQ(platform::engine().lastQuads(), 0u);
}

TEST_F(SpriteDrawTest, UndecodableImageNamesTheFile) {
    writeText("broken.png", "this is not an image");
    platform::LogCapture log;
    const auto s = sprite("broken.png", 50, 50);
    EXPECT_EQ(s->getTexture(), nullptr);
    EXPECT_EQ(log.count("cannot load image broken.png: " + resourcePath("broken.png") + " is not a readable image"), 1u)
        << testing::PrintToString(log.lines());
}

TEST_F(SpriteDrawTest, SoftwareRendererDrawsPremultipliedBlendAsAlphaBlend) {
    const auto s = sprite("white.png", 50, 50);
    s->setBlendFunc(platform::BlendFunc::alphaPremultiplied());
    // White at opacity 128 over black must give 128. Adding the colour unscaled, as for
    // premultiplied pixels, would leave it at 255.
    s->setOpacity(128);
    EXPECT_THAT(at(draw(), 50, 50), NearColour(Color4B{128, 128, 128, 255}));
}

}  // namespace
}  // namespace platform_draw_tests
