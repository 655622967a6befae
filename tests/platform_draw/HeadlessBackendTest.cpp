// HeadlessBackendTest.cpp: the headless backend itself: its simulated clock, image files,
// refused configurations, and the OpenGL renderer through the offscreen driver where it exists.
#include <gtest/gtest.h>

#include "DrawFixture.h"
#include "platform/draw/Layer.h"
#include "platform/draw/Sprite.h"
#include "platform/draw/TextureCache.h"

namespace platform_draw_tests {
namespace {

TEST(HeadlessBackend, ClockAdvancesOneSixtiethPerFrameAndNoEventsArrive) {
    const auto backend = platform::createHeadlessBackend({64, 64});
    ASSERT_NE(backend, nullptr);
    EXPECT_TRUE(backend->isHeadless());
    EXPECT_DOUBLE_EQ(backend->now(), 0.0);
    for (int i = 0; i < 90; ++i) backend->waitFrame(1.0 / 30.0);
    EXPECT_DOUBLE_EQ(backend->now(), 1.5);
    platform::InputEvent event;
    EXPECT_FALSE(backend->pollEvent(event));
    EXPECT_EQ(backend->renderer().outputSize(), Size(64, 64));
    EXPECT_STREQ(backend->renderer().name(), "software");
}

TEST(HeadlessBackend, RefusesUnknownRenderersAndEmptyFrames) {
    platform::LogCapture log;
    EXPECT_EQ(platform::createHeadlessBackend({64, 64}, "vulkan"), nullptr);
    EXPECT_TRUE(log.contains("headless: unknown renderer \"vulkan\""));
    EXPECT_EQ(platform::createHeadlessBackend({0, 64}), nullptr);
    EXPECT_TRUE(log.contains("headless: the frame size 0x64 is not positive"));
}

class HeadlessImages : public DrawFixture {};

TEST_F(HeadlessImages, PngRoundTripKeepsEveryChannel) {
    Image image = solidImage(3, 2, {10, 20, 30, 40});
    fillBlock(image, 2, 1, 1, 1, {200, 100, 0, 255});
    const std::string path = root_ + "/round.png";
    auto& backend = platform::engine().backend();
    ASSERT_TRUE(backend.savePNG(path, image));
    Image back;
    ASSERT_TRUE(backend.loadImage(path, back));
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgba, image.rgba);
}

TEST_F(HeadlessImages, InconsistentImageIsNotSaved) {
    Image image = solidImage(3, 2, kRed);
    image.rgba.pop_back();
    platform::LogCapture log;
    EXPECT_FALSE(platform::engine().backend().savePNG(root_ + "/bad.png", image));
    EXPECT_TRUE(log.contains("the image is 3x2 but holds 23 bytes"));
    EXPECT_FALSE(std::filesystem::exists(root_ + "/bad.png"));
}

TEST_F(HeadlessImages, ScreenshotIsTheFrameAsDrawn) {
    auto layer = platform::LayerColor::create({0, 255, 0, 255}, 100, 200);
    scene->addChild(layer);
    const Image image = draw();
    EXPECT_EQ(image.width, 200);
    EXPECT_EQ(image.height, 200);
    EXPECT_EQ(at(image, 99, 0), kGreen);
    EXPECT_EQ(at(image, 100, 0), kBlack);
}

TEST_F(HeadlessImages, TextureOfAnEarlierEngineIsNeverDrawnNorFreedTwice) {
    writeImage("white.png", solidImage(20, 20, kWhite));
    auto stale = platform::engine().textures().addImage("white.png");
    ASSERT_NE(stale, nullptr);
    start();  // a new engine and renderer; the old renderer and its textures are gone
    auto sprite = platform::Sprite::create();
    sprite->setTexture(stale);
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    platform::LogCapture log;
    EXPECT_EQ(at(draw(), 100, 100), kBlack);
    EXPECT_EQ(log.count("a texture of another renderer is not drawn"), 1u) << testing::PrintToString(log.lines());
    sprite->removeFromParent();
    sprite.reset();
    stale.reset();  // its handle went with its renderer: nothing is freed here
}

// The OpenGL renderer through the offscreen video driver, where this machine has one.
class HeadlessOpenGL : public DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        writeImage("white.png", solidImage(20, 20, kWhite));
#if defined(__SANITIZE_ADDRESS__)
        // llvmpipe's worker threads keep allocations the leak checker cannot tell from ours.
        GTEST_SKIP() << "the OpenGL driver is not checked under the leak checker";
#endif
        auto backend = withDriverStartUp([&] { return platform::createHeadlessBackend(frame, "opengl"); });
        if (!backend) GTEST_SKIP() << "no OpenGL through the offscreen driver here";
        platform::EngineConfig config;
        config.frameSize = frame;
        config.resourceRoot = root_ + "/resources";
        config.writablePath = root_ + "/data";
        platform::Engine::create(std::move(backend), config);
        scene = platform::Scene::create();
        platform::engine().runWithScene(scene);
        // The driver finishes setting itself up on the first frame it draws and reads back.
        withDriverStartUp([] {
            platform::engine().drawFrame();
            Image ignored;
            return platform::engine().backend().renderer().readPixels(ignored);
        });
    }
};

TEST_F(HeadlessOpenGL, DrawsLayersAndSpritesAndHonoursPremultipliedBlending) {
    EXPECT_STREQ(platform::engine().backend().renderer().name(), "opengl");
    auto layer = platform::LayerColor::create({0, 0, 255, 255}, 50, 50);
    scene->addChild(layer);
    auto sprite = platform::Sprite::create("white.png");
    sprite->setPosition(150, 150);
    sprite->setOpacity(128);
    sprite->setBlendFunc(platform::BlendFunc::alphaPremultiplied());
    scene->addChild(sprite);
    const Image image = draw();
    EXPECT_EQ(at(image, 10, 10), kBlue);
    EXPECT_EQ(at(image, 60, 60), kBlack);
    // (ONE, ONE_MINUS_SRC_ALPHA): the straight white adds in full over black.
    EXPECT_EQ(at(image, 150, 150), kWhite);
}

}  // namespace
}  // namespace platform_draw_tests
