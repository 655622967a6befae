// TapToScreenTest.cpp: the item of an accepted tap is in the tree after one frame and its pixels
// are in the very next frame drawn, on every renderer that can run here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "app/GameApp.h"
#include "app/GameDescription.h"
#include "board/GameScene.h"
#include "platform/backend/Backend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/draw/Renderer.h"
#include "screen/GUILayer.h"
#include "support/GameLaunch.h"
#include "support/TempFolder.h"

namespace {

constexpr platform::Size kFrame{540, 960};

class TapToScreenTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        platform::logging::setQuiet(true);
#if defined(__SANITIZE_ADDRESS__)
        // llvmpipe's worker threads keep allocations the leak checker cannot tell from ours.
        if (std::string(GetParam()) == "opengl") {
            GTEST_SKIP() << "the OpenGL driver is not checked under the leak checker";
        }
#endif
        app = testsupport::launchGame(folder.path(), {.frame = kFrame, .renderer = GetParam()});
        if (!app) GTEST_SKIP() << "the " << GetParam() << " renderer is not available here";
        for (int i = 0; i < 600 && !board(); ++i) frame();
        ASSERT_NE(board(), nullptr) << "no board after the splash and the intro";
        // Until the board's fade-in is over, what a frame shows is still changing.
        for (int i = 0; i < 60; ++i) frame();
    }
    void TearDown() override {
        app.reset();
        platform::Engine::destroy();
        platform::logging::setQuiet(false);
    }

    static void frame() {
        platform::engine().stepFrame(1.f / 60.f);
    }

    static board::GameScene* board() {
        for (const auto& child : platform::engine().getRunningScene()->getChildren()) {
            if (auto* screen = dynamic_cast<screen::GUILayer*>(child.get())) return screen->getBoard();
        }
        return nullptr;
    }

    // The pixel of the frame just drawn at a point of the scene.
    static platform::Color4B drawnAt(platform::Vec2 world) {
        platform::Image image;
        EXPECT_TRUE(platform::engine().backend().renderer().readPixels(image));
        const platform::Vec2 p = platform::engine().screen().designToPixel(world);
        const size_t at = (static_cast<size_t>(p.y) * image.width + static_cast<size_t>(p.x)) * 4;
        return {image.rgba.at(at), image.rgba.at(at + 1), image.rgba.at(at + 2), image.rgba.at(at + 3)};
    }

    static int distance(platform::Color4B drawn, platform::Color3B tint) {
        return std::abs(drawn.r - tint.r) + std::abs(drawn.g - tint.g) + std::abs(drawn.b - tint.b);
    }

    TempFolder folder;
    std::unique_ptr<app::GameApp> app;
};

bool inRunningScene(const platform::Node* node) {
    while (node && node != platform::engine().getRunningScene()) node = node->getParent();
    return node != nullptr;
}

TEST_P(TapToScreenTest, TheItemOfAnAcceptedTapIsInTheNextFrameDrawn) {
    // The first dot of a game, then a jump three cells to the right.
    for (const auto& [column, row] : {std::pair{0, 0}, std::pair{3, 0}}) {
        SCOPED_TRACE("cell " + std::to_string(column) + "," + std::to_string(row));
        const auto world = app::locateCell(column, row);
        ASSERT_TRUE(world.has_value());
        platform::engine().drawFrame();
        const platform::Color4B before = drawnAt(*world);
        const size_t visits = board()->getHistory().size();

        const platform::Vec2 pixel = platform::engine().screen().designToPixel(*world);
        platform::engine().touchDown(0, pixel);
        frame();
        ASSERT_EQ(board()->getHistory().size(), visits + 1) << "the tap was not accepted";
        const platform::Node* item = board()->getHistory().back().item;
        ASSERT_TRUE(inRunningScene(item));
        platform::engine().drawFrame();
        const platform::Color4B after = drawnAt(*world);
        const platform::Color3B tint = item->getColor();
        EXPECT_LT(distance(after, tint), 24) << "the item's colour is not drawn at its cell";
        EXPECT_GT(distance(before, tint), 24) << "the cell showed the item's colour before the tap";

        platform::engine().touchUp(0, pixel);
        frame();
    }
}

INSTANTIATE_TEST_SUITE_P(Renderers, TapToScreenTest, ::testing::Values("software", "opengl"),
                         [](const auto& info) { return info.param; });

}  // namespace
