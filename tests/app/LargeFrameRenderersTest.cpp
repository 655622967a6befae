// LargeFrameRenderersTest.cpp: at the largest bucket the software renderer (the headless default)
// draws the splash and the end panel as the OpenGL renderer does; its triangle blitter once tore
// the large textures (the splash background, the end panel's circle). And on real screens at both
// ends of the bucket range, the unblended drawing of opaque batches leaves every pixel as blending
// would, on both renderers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "app/GameApp.h"
#include "app/GameDescription.h"
#include "platform/backend/Backend.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/draw/Renderer.h"
#include "screen/GUILayer.h"
#include "support/GameLaunch.h"
#include "support/GamePaths.h"
#include "support/TempFolder.h"

namespace {

constexpr platform::Size kLargest{1536, 2048};

// Advances game time in fixed steps of a sixtieth of a second without drawing, so 30 frames are
// half a second however fast the machine is.
void frames(int n) {
    for (int i = 0; i < n; ++i) platform::engine().stepFrame(1.f / 60.f);
}

// Looks through the direct children of the running scene and gives null while none of them is the
// game screen. The pointer is borrowed from the scene, so callers ask again instead of keeping it
// across frames.
screen::GUILayer* gameScreen() {
    for (const auto& child : platform::engine().getRunningScene()->getChildren()) {
        if (auto* layer = dynamic_cast<screen::GUILayer*>(child.get())) return layer;
    }
    return nullptr;
}

// Runs the game to a moment on one renderer and reads the frame drawn there; empty when the
// renderer cannot run here.
platform::Image frameAt(const std::string& renderer, const std::function<void()>& reach) {
    // Declared outside the inner block so that the folder outlives both the app and the engine
    // that use it.
    TempFolder folder;
    platform::Image image;
    {
        // The app lives in this inner block so that it is gone before the engine is destroyed
        // below. A null app leaves the image empty, which the caller reads as "not available".
        auto app = testsupport::launchGame(folder.path(), {.frame = kLargest, .renderer = renderer});
        if (app) {
            reach();
            platform::engine().drawFrame();
            EXPECT_TRUE(platform::engine().backend().renderer().readPixels(image));
        }
    }
    // The next call launches with another renderer and needs a fresh engine.
    platform::Engine::destroy();
    return image;
}

void splash() {
    // Half a second in, well before the two-second splash gives way to the game screen.
    frames(30);
}

// Taps the first `taps` cells of a game that ends with the score 8 (all of them: the end panel).
void play(size_t taps) {
    // 150 frames are 2.5 seconds, enough to get past the two-second splash.
    frames(150);
    ASSERT_NE(gameScreen(), nullptr);
    // The board appears some time after the game screen does. The wait ends as soon as it is there
    // and gives up after 600 frames, ten seconds of game time.
    for (int i = 0; i < 600 && !gameScreen()->getBoard(); ++i) frames(1);
    frames(2);
    const std::vector<testsupport::Cell> cells = testsupport::findGame(8);
    for (size_t i = 0; i < cells.size() && i < taps; ++i) {
        const testsupport::Cell& cell = cells[i];
        // Cells are located in design coordinates while touches arrive in window pixels, so the
        // point is converted for the frame size in use.
        const platform::Vec2 pixel =
            platform::engine().screen().designToPixel(*app::locateCell(cell.first, cell.second));
        platform::engine().touchDown(0, pixel);
        // The press and the release fall in different frames, so a tap takes two frames and four
        // taps take eight.
        frames(1);
        platform::engine().touchUp(0, pixel);
        frames(1);
    }
}

void board() {
    // Four taps leave the game unfinished; the check below fails if the end panel has come up
    // already, as the picture would then be of another screen.
    play(4);
    ASSERT_EQ(gameScreen()->getEndPanel(), nullptr);
    frames(20);
}

void endPanel() {
    // `SIZE_MAX` sets no limit, so the loop in `play` stops at the last cell of the game.
    play(SIZE_MAX);
    ASSERT_NE(gameScreen()->getEndPanel(), nullptr);
    // 180 frames are three seconds.
    frames(180);  // the fade, the count and the pulse of the circle are over
}

// Half-way through the panel's fade: translucent layers over the board.
void endPanelFading() {
    play(SIZE_MAX);
    ASSERT_NE(gameScreen()->getEndPanel(), nullptr);
    // Ten frames are a sixth of a second, counted from the last tap.
    frames(10);
}

// `reach` brings a launched game to the picture wanted. `name` becomes part of a test name, so it
// may hold just letters, digits and underscores.
struct Moment {
    const char* name;
    void (*reach)();
};

class LargeFrameRenderersTest : public ::testing::TestWithParam<Moment> {
protected:
    void SetUp() override {
        platform::logging::setQuiet(true);
#if defined(__SANITIZE_ADDRESS__)
        // A skip in `SetUp` keeps the test body from running, while `TearDown` still restores
        // logging.
        GTEST_SKIP() << "the OpenGL driver is not checked under the leak checker";
#endif
    }
    void TearDown() override {
        platform::logging::setQuiet(false);
    }
};

TEST_P(LargeFrameRenderersTest, SoftwareFrameMatchesTheOpenGlOne) {
    // OpenGL goes first, so a machine without it skips the test before spending time on the
    // software run.
    const platform::Image gl = frameAt("opengl", GetParam().reach);
    if (gl.rgba.empty()) GTEST_SKIP() << "the OpenGL renderer is not available here";
    const platform::Image sw = frameAt("software", GetParam().reach);
    ASSERT_EQ(sw.width, gl.width);
    ASSERT_EQ(sw.height, gl.height);
    ASSERT_EQ(sw.rgba.size(), gl.rgba.size());
    // Edges are filtered differently; a torn texture moves whole regions.
    size_t differing = 0;
    double total = 0;
    // Four bytes make a pixel; the inner loop compares red, green and blue and leaves alpha out.
    for (size_t i = 0; i < sw.rgba.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c) {
            const int d = std::abs(sw.rgba[i + c] - gl.rgba[i + c]);
            worst = std::max(worst, d);
            total += d;
        }
        // A pixel counts once, by its worst channel. For (10, 10, 10) against (40, 12, 10) the
        // differences are 30, 2 and 0: the pixel counts, since 30 is over 24, and `total` grows by
        // 32.
        differing += worst > 24;
    }
    const double pixels = static_cast<double>(sw.rgba.size() / 4);
    // At 1536 by 2048 there are 3,145,728 pixels, so up to 31,457 of them may differ.
    EXPECT_LT(static_cast<double>(differing) / pixels, 0.01) << differing << " pixels differ";
    // Catches a slight shift of the whole picture, which the count above misses: if every channel
    // were off by 2, no pixel would count as differing, but the mean would be 2.
    EXPECT_LT(total / (pixels * 3), 1.0) << "mean difference per channel";
}

INSTANTIATE_TEST_SUITE_P(Moments, LargeFrameRenderersTest,
                         ::testing::Values(Moment{"splash", splash}, Moment{"end_panel", endPanel}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Screen {
    Moment moment;
    platform::Size frame;
};

// GoogleTest finds this overload through the type's namespace and uses it to describe a parameter
// instead of dumping its bytes.
void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.moment.name << " at " << screen.frame.width << "x" << screen.frame.height;
}

// Four moments at two frame sizes make eight screens; combined with two renderers they give
// sixteen tests.
const Screen kScreens[] = {
    {{"splash", splash}, {540, 960}},
    {{"board", board}, {540, 960}},
    {{"end_panel_fading", endPanelFading}, {540, 960}},
    {{"end_panel", endPanel}, {540, 960}},
    {{"splash", splash}, kLargest},
    {{"board", board}, kLargest},
    {{"end_panel_fading", endPanelFading}, kLargest},
    {{"end_panel", endPanel}, kLargest},
};

class OpaqueUnblendedScreensTest : public ::testing::TestWithParam<std::tuple<Screen, const char*>> {
protected:
    void SetUp() override { platform::logging::setQuiet(true); }
    void TearDown() override {
        // Done here rather than in the body, so that the engine also goes after a failed assertion
        // or a skip. The body's local app has been destroyed by then.
        platform::Engine::destroy();
        platform::logging::setQuiet(false);
    }
};

TEST_P(OpaqueUnblendedScreensTest, FrameIsTheSameUnblended) {
    const auto& [screen, rendererName] = GetParam();
#if defined(__SANITIZE_ADDRESS__)
    if (std::string(rendererName) != "software")
        GTEST_SKIP() << "the OpenGL driver is not checked under the leak checker";
#endif
    TempFolder folder;
    auto app = testsupport::launchGame(folder.path(), {.frame = screen.frame, .renderer = rendererName});
    // The software renderer has to run everywhere, so a null app is a failure for it and a skip
    // for OpenGL.
    if (!app && std::string(rendererName) != "software") GTEST_SKIP() << rendererName << " cannot run here";
    ASSERT_NE(app, nullptr);
    screen.moment.reach();
    // The switch for unblended drawing and its counter are reached through the concrete renderer
    // type.
    auto* renderer = dynamic_cast<platform::SdlRenderer*>(&platform::engine().backend().renderer());
    ASSERT_NE(renderer, nullptr);
    ASSERT_TRUE(renderer->opaqueUnblended());
    platform::Image unblended, blended;
    // The counter keeps running from earlier frames, so what matters is its growth over the next
    // one. Without growth the unblended path was not taken, and equal pictures would prove
    // nothing.
    const unsigned long before = renderer->unblendedRuns();
    platform::engine().drawFrame();
    ASSERT_TRUE(renderer->readPixels(unblended));
    EXPECT_GT(renderer->unblendedRuns(), before) << "an opaque background or image on every screen";
    // No frame is stepped between the two drawings, so the game state is the same and the switch
    // is the one thing changed.
    renderer->setOpaqueUnblended(false);
    platform::engine().drawFrame();
    ASSERT_TRUE(renderer->readPixels(blended));
    ASSERT_EQ(unblended.rgba.size(), blended.rgba.size());
    size_t differing = 0;
    for (size_t i = 0; i < blended.rgba.size(); i += 4) {
        // Compares all four bytes, alpha included, and allows no tolerance: a pixel with one byte
        // off by one adds 1 to the count.
        differing += !std::equal(&blended.rgba[i], &blended.rgba[i] + 4, &unblended.rgba[i]);
    }
    EXPECT_EQ(differing, 0u) << "pixels of " << blended.rgba.size() / 4;
    app.reset();
}

INSTANTIATE_TEST_SUITE_P(Screens, OpaqueUnblendedScreensTest,
                         ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::Values("software", "opengl")),
                         [](const auto& info) {
                             // Gives names such as "splash_540x960_software". The sizes are cast
                             // to int because `std::to_string` of a float would write
                             // "540.000000", and a dot is not allowed in a test name.
                             const Screen& screen = std::get<0>(info.param);
                             return std::string(screen.moment.name) + "_" +
                                    std::to_string(static_cast<int>(screen.frame.width)) + "x" +
                                    std::to_string(static_cast<int>(screen.frame.height)) + "_" +
                                    std::get<1>(info.param);
                         });

}  // namespace
