// OpaqueDrawTest.cpp: the software renderer draws batches that hide what is under them without
// blending; every frame here is drawn both ways and must come out the same, and whatever is not
// wholly opaque (a faded sprite, one translucent pixel, a translucent layer) must still blend.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "DrawFixture.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/draw/Layer.h"
#include "platform/draw/Sprite.h"
#include "platform/draw/TextureCache.h"

namespace platform_draw_tests {
namespace {

using platform::LayerColor;
using platform::Sprite;

bool near(Color4B a, Color4B b) {
    // SDL's blitters round a blend by up to two steps.
    const auto close = [](int x, int y) { return std::abs(x - y) <= 2; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

class OpaqueDrawTest : public DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        writeImage("white.png", solidImage(20, 20, kWhite));
        Image holed = solidImage(20, 20, kWhite);
        fillBlock(holed, 0, 0, 1, 1, {255, 255, 255, 0});  // the top left pixel lets the red through
        writeImage("holed.png", holed);
        auto ground = LayerColor::create(kRed);  // the whole frame, under everything
        scene->addChild(ground, -1);
    }

    platform::SdlRenderer& renderer() {
        auto* sdl = dynamic_cast<platform::SdlRenderer*>(&platform::engine().backend().renderer());
        EXPECT_NE(sdl, nullptr);
        return *sdl;
    }

    // The frame drawn unblended where it may be; the same frame drawn with blending everywhere must
    // match it pixel for pixel.
    Image drawBothWays() {
        EXPECT_TRUE(renderer().opaqueUnblended()) << "the software renderer draws opaque batches unblended";
        const unsigned long before = renderer().unblendedRuns();
        const Image fast = draw();
        EXPECT_GT(renderer().unblendedRuns(), before) << "the ground at least is drawn unblended";
        renderer().setOpaqueUnblended(false);
        const Image blended = draw();
        renderer().setOpaqueUnblended(true);
        EXPECT_EQ(fast.rgba, blended.rgba) << "drawing unblended changed the frame";
        return fast;
    }

    std::shared_ptr<Sprite> sprite(const std::string& image, float x, float y) {
        auto s = Sprite::create(image);
        s->setPosition(x, y);
        scene->addChild(s);
        return s;
    }
};

TEST_F(OpaqueDrawTest, TextureIsOpaqueOnlyWhenEveryPixelIs) {
    Image onePixel = solidImage(8, 8, kBlue);
    fillBlock(onePixel, 7, 7, 1, 1, {0, 0, 255, 254});
    writeImage("one-pixel.png", onePixel);
    writeImage("clear.png", solidImage(8, 8, {0, 0, 0, 0}));
    const struct {
        const char* image;
        bool opaque;
    } cases[] = {{"white.png", true}, {"holed.png", false}, {"one-pixel.png", false}, {"clear.png", false}};
    for (const auto& c : cases) {
        const auto texture = platform::engine().textures().addImage(c.image);
        ASSERT_NE(texture, nullptr) << c.image;
        EXPECT_EQ(texture->opaque(), c.opaque) << c.image;
    }
    EXPECT_FALSE(Image{}.opaque());
    const auto generated = platform::engine().textures().addGenerated("generated", solidImage(2, 2, kGreen));
    ASSERT_NE(generated, nullptr);
    EXPECT_TRUE(generated->opaque());
}

TEST_F(OpaqueDrawTest, WhatIsNotWhollyOpaqueStillBlends) {
    struct Case {
        const char* name;
        std::function<void()> build;
        Color4B seen;  // at (50, 50)
    };
    const Case cases[] = {
        {"opaque sprite", [this] { sprite("white.png", 50, 50); }, kWhite},
        {"tinted opaque sprite",
         [this] {
             sprite("white.png", 50, 50)->setColor({0, 0, 255});
         },
         kBlue},
        {"faded opaque sprite", [this] { sprite("white.png", 50, 50)->setOpacity(128); }, {255, 128, 128, 255}},
        {"faded opaque sprite, premultiplied blend",
         [this] {
             auto s = sprite("white.png", 50, 50);
             s->setBlendFunc(platform::BlendFunc::alphaPremultiplied());
             s->setOpacity(0);
         },
         kRed},
        {"translucent pixel of an opaque-looking image",
         [this] { sprite("holed.png", 60, 41); },  // its top left pixel on (50, 50)
         kRed},
        {"translucent tinted layer",
         [this] {
             auto layer = LayerColor::create({0, 0, 255, 128}, 100, 100);
             scene->addChild(layer);
         },
         {127, 0, 128, 255}},
        {"opaque layer", [this] { scene->addChild(LayerColor::create(kGreen, 100, 100)); }, kGreen},
        {"faded opaque layer",
         [this] {
             auto layer = LayerColor::create(kGreen, 100, 100);
             layer->setOpacity(64);
             scene->addChild(layer);
         },
         {191, 64, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.build();
        const Image image = drawBothWays();
        EXPECT_TRUE(near(at(image, 50, 50), c.seen)) << testing::PrintToString(at(image, 50, 50));
        EXPECT_EQ(at(image, 150, 150), kRed) << "the ground outside the drawn quad";
        // Everything but the ground goes before the next case.
        std::vector<std::shared_ptr<platform::Node>> added;
        for (const auto& child : scene->getChildren()) {
            if (child->getLocalZOrder() >= 0) added.push_back(child);
        }
        for (const auto& child : added) child->removeFromParent();
    }
}

TEST_F(OpaqueDrawTest, OpaqueAndTranslucentQuadsKeepTheirBatchAndTheirOrder) {
    // One texture, opaque and faded quads in turn: still one batch, and the faded one blends.
    sprite("white.png", 20, 20);
    sprite("white.png", 50, 20)->setOpacity(128);
    sprite("white.png", 80, 20);
    Image image = drawBothWays();
    EXPECT_EQ(platform::engine().lastDrawCalls(), 2u);  // the ground, then the three sprites
    EXPECT_EQ(at(image, 20, 20), kWhite);
    EXPECT_TRUE(near(at(image, 50, 20), {255, 128, 128, 255}));
    EXPECT_EQ(at(image, 80, 20), kWhite);

    // An opaque sprite, a translucent layer over it, an opaque sprite over both: each drawn in turn.
    sprite("white.png", 100, 100);
    auto veil = LayerColor::create({0, 0, 255, 128}, 30, 30);
    veil->setPosition(95, 95);
    scene->addChild(veil);
    sprite("white.png", 120, 120)->setColor({0, 255, 0});
    image = drawBothWays();
    EXPECT_TRUE(near(at(image, 92, 92), kWhite));
    EXPECT_TRUE(near(at(image, 100, 100), {127, 127, 255, 255})) << "the veil blends over the first sprite";
    EXPECT_TRUE(near(at(image, 122, 122), kGreen)) << "the last sprite covers the veil";
    EXPECT_TRUE(near(at(image, 96, 123), {127, 0, 128, 255})) << "the veil over the ground";
}

TEST_F(OpaqueDrawTest, OneBatchOfOpaqueAndTranslucentLayersIsDrawnInItsOrder) {
    // Untextured quads batch together whatever their alpha: the ground, a blue square, a veil over
    // it, a green square over the veil.
    auto layer = [this](Color4B colour, float x, float y) {
        auto l = LayerColor::create(colour, 20, 20);
        l->setPosition(x, y);
        scene->addChild(l);
    };
    layer(kBlue, 40, 40);
    layer({255, 255, 255, 128}, 50, 50);
    layer(kGreen, 60, 60);
    const Image image = drawBothWays();
    EXPECT_EQ(platform::engine().lastDrawCalls(), 1u);
    EXPECT_EQ(at(image, 45, 45), kBlue);
    EXPECT_TRUE(near(at(image, 55, 55), {128, 128, 255, 255})) << "the veil over the blue square";
    EXPECT_TRUE(near(at(image, 55, 65), {255, 128, 128, 255})) << "the veil over the ground";
    EXPECT_EQ(at(image, 65, 65), kGreen) << "the green square over the veil";
}

}  // namespace
}  // namespace platform_draw_tests
