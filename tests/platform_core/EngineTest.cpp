// EngineTest.cpp: engine lifetime and reset hooks, services built from the configuration, the
// fade between scenes and the frame's draw counts.
#include <gmock/gmock.h>

#include "EngineFixture.h"
#include "platform/draw/Renderer.h"

using namespace platform;

namespace platform_core_tests {
namespace {

// Drives a real engine through engine(), reading results back as callback counts, quad counts or
// pixels. Tests that need another setup destroy the fixture's engine and create their own. Time
// moves only by the dt given to frames(), 1/60 s by default, so 30 frames are half a second;
// drawing is separate and needs drawFrame(). resets sits at namespace scope so that countReset,
// which captures nothing, can reach it.
int resets = 0;
void countReset() {
    ++resets;
}

class EngineTest : public EngineFixture {};

TEST_F(EngineTest, ResetHooksRunOnDestroyAndBeforeANewEngine) {
    Engine::addResetHook(countReset);
    Engine::addResetHook(countReset);  // once is enough
    // SetUp has already made an engine, so the first start() replaces a live one and counts 1.
    // destroy() makes it 2, and start() with no engine present still runs the hook, making it 3.
    resets = 0;
    start();
    EXPECT_EQ(resets, 1);
    Engine::destroy();
    EXPECT_EQ(resets, 2);
    EXPECT_FALSE(Engine::exists());
    start();
    EXPECT_EQ(resets, 3);
}

TEST_F(EngineTest, ServicesFollowTheConfiguration) {
    Engine::destroy();
    EngineConfig config;
    config.frameSize = {640, 960};
    config.writablePath = dir_.path() + "/fresh/data";
    config.resourceRoot = dir_.path();
    config.seed = 42;
    Engine& e = Engine::create(createHeadlessBackend({640, 960}), config);
    EXPECT_EQ(e.screen().getFrameSize(), Size(640, 960));
    EXPECT_EQ(e.files().getWritablePath(), config.writablePath + "/");
    EXPECT_EQ(e.files().getSearchPaths(), std::vector<std::string>{"common"});
    EXPECT_EQ(e.store().path(), config.writablePath + "/settings.json");
    // A second generator with the same seed must give the same first number, which shows that
    // config.seed reached the engine's own.
    Random expected(42);
    EXPECT_EQ(e.random().next(), expected.next());
}

// Notes when it enters and leaves, and how many times it was drawn.
class Probe : public Scene {
public:
    void onEnter() override {
        Scene::onEnter();
        ++enters;
    }
    void onExit() override {
        Scene::onExit();
        ++exits;
    }
    // Draws nothing and only counts, so a quad reported for a frame with a bare Probe comes from
    // the engine itself.
    void draw(DrawContext&, const Affine&, uint8_t) override { ++draws; }
    int enters = 0, exits = 0, draws = 0;
};

TEST_F(EngineTest, AFadeSwapsScenesAtHalfTimeAndEndsAtTheFullDuration) {
    auto first = std::make_shared<Probe>();
    auto second = std::make_shared<Probe>();
    engine().runWithScene(first);
    EXPECT_EQ(first->enters, 1);
    engine().replaceSceneWithFade(second, 1.0f, {247, 247, 247});
    EXPECT_TRUE(engine().isInTransition());
    // 29 frames are 0.483 s, just short of the half-second swap. The 30th reaches it, and 30 more
    // complete the 1.0 s fade.
    frames(29);
    EXPECT_EQ(engine().getRunningScene(), first.get());
    engine().drawFrame();
    EXPECT_EQ(first->draws, 1);
    EXPECT_EQ(engine().lastQuads(), 1u);  // the veil
    frames(1);
    EXPECT_EQ(engine().getRunningScene(), second.get());
    EXPECT_EQ(first->exits, 1);
    EXPECT_EQ(second->enters, 1);
    EXPECT_TRUE(engine().isInTransition());
    frames(30);
    EXPECT_FALSE(engine().isInTransition());
    engine().drawFrame();
    EXPECT_EQ(second->draws, 1);
    EXPECT_EQ(engine().lastQuads(), 0u);
}

TEST_F(EngineTest, TheVeilThickensToTheSwapAndThinsAfter) {
    Engine::destroy();
    start({40, 40});
    engine().runWithScene(Scene::create());
    engine().replaceSceneWithFade(Scene::create(), 1.0f, {255, 255, 255});
    auto centre = [] {
        engine().drawFrame();
        Image image;
        EXPECT_TRUE(engine().backend().renderer().readPixels(image));
        // Picks the first colour byte of pixel (20, 20) in the 40-wide image, at index (20 * 40 +
        // 20) * 4 = 3280. An empty image gives -1, which no real level can equal.
        return image.rgba.empty() ? -1 : image.rgba[(20 * 40 + 20) * 4];
    };
    std::vector<int> levels;
    for (int i = 0; i < 4; ++i) {
        frames(15);  // quarter, half, three quarters, end
        levels.push_back(centre());
    }
    EXPECT_NEAR(levels[0], 128, 2);  // white at half alpha over black
    EXPECT_GE(levels[1], 254);
    EXPECT_NEAR(levels[2], 128, 2);
    EXPECT_EQ(levels[3], 0);
}

TEST_F(EngineTest, ReplacingASceneCleansUpTheOldOne) {
    auto first = std::make_shared<Probe>();
    engine().runWithScene(first);
    auto node = Node::create();
    first->addChild(node);
    int ticks = 0;
    // The test keeps its own reference to node, so the schedule must end because the scene was
    // replaced, not because the node was destroyed.
    node->schedule([&](float) { ++ticks; }, 0.f, "t");
    engine().replaceScene(Scene::create());
    EXPECT_EQ(first->exits, 1);
    EXPECT_FALSE(node->isScheduled("t"));
    frames(5);
    EXPECT_EQ(ticks, 0);
}

TEST_F(EngineTest, FramesAdvanceByTheDtHandedDown) {
    runScene();
    frames(3, 0.5f);
    EXPECT_EQ(engine().frameCount(), 3u);
    // 0.5 has an exact binary form, so three steps sum to 1.5 without rounding.
    EXPECT_DOUBLE_EQ(engine().gameTime(), 1.5);
}

}  // namespace
}  // namespace platform_core_tests
