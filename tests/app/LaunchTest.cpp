// LaunchTest.cpp: the launch sequence on a headless engine: buckets and search paths, the splash
// for two seconds, the fade into the game screen, and the background and foreground hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "app/GameApp.h"
#include "app/IntroScene.h"
#include "app/SplashScreen.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/draw/Label.h"
#include "platform/draw/Sprite.h"
#include "platform/draw/TextureCache.h"
#include "screen/GUILayer.h"
#include "support/GameLaunch.h"
#include "support/TempFolder.h"

namespace {

// Each test launches a real game on an engine of its own and moves it on by stepping frames, so
// two seconds of splash pass in far less real time. The tests look at the engine's state and at
// the layers of the running scene. `folder` is declared before `app`, so it is destroyed after it.
class LaunchTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The app is released while the engine still exists; the next test then starts without
        // either.
        app.reset();
        platform::Engine::destroy();
        platform::logging::setQuiet(false);
    }
    void launch(platform::Size frame) {
        platform::logging::setQuiet(true);
        app = testsupport::launchGame(folder.path(), {.frame = frame});
        ASSERT_NE(app, nullptr);
    }
    static void wait(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame: 1.95 seconds give 117 frames, and a
        // sixtieth of a second gives 1 even if the product comes out just under 1.
        for (int i = 0; i < static_cast<int>(seconds * 60.f + 0.5f); ++i) platform::engine().stepFrame(1.f / 60.f);
    }
    // Searches the direct children of the running scene by type; null means that another screen is
    // showing.
    template <typename T>
    static T* runningLayer() {
        for (const auto& child : platform::engine().getRunningScene()->getChildren()) {
            if (auto* layer = dynamic_cast<T*>(child.get())) return layer;
        }
        return nullptr;
    }

    TempFolder folder;
    std::unique_ptr<app::GameApp> app;
};

TEST_F(LaunchTest, SplashForTwoSecondsThenTheGameScreen) {
    launch({540, 960});
    const auto& paths = platform::engine().files().getSearchPaths();
    EXPECT_EQ(paths, (std::vector<std::string>{"hd", "common"}));
    // The visible area is the 540 by 960 frame at 1.5 pixels to the unit: 540 / 1.5 = 360 and 960
    // / 1.5 = 640.
    EXPECT_EQ(platform::engine().getVisibleSize(), (platform::Size{360, 640}));
    ASSERT_NE(runningLayer<app::SplashScreen>(), nullptr);
    EXPECT_TRUE(platform::engine().getRunningScene()->isScheduled("presentGame"));
    // The splash scene has no physics world, whereas the game screen's scene must have one, as
    // checked at the end: the overlay views find tapped nodes through it.
    EXPECT_EQ(platform::engine().getRunningScene()->getPhysicsWorld(), nullptr);
    // The file is there right after the launch, before any frame has been stepped.
    EXPECT_TRUE(std::filesystem::exists(folder.file("vorlen.sqlite3")));
    // Brackets the two-second mark: 117 frames reach 1.95 seconds with no fade yet, and 6 more
    // reach 2.05 seconds with the fade running.
    wait(1.95f);
    EXPECT_FALSE(platform::engine().isInTransition());
    wait(0.1f);
    EXPECT_TRUE(platform::engine().isInTransition());
    // At 3.05 seconds in all, the fade has to be over and the game screen in place.
    wait(1.0f);
    EXPECT_FALSE(platform::engine().isInTransition());
    const screen::GUILayer* game = runningLayer<screen::GUILayer>();
    ASSERT_NE(game, nullptr);
    EXPECT_NE(platform::engine().getRunningScene()->getPhysicsWorld(), nullptr);
    EXPECT_EQ(game->getUndoBudget(), 3) << "the settings' first-launch defaults are in place";
}

// The browser fetches the game screen's files while the splash shows: when they are late, the
// splash stays, and the fade starts in the first frame after they are in.
TEST_F(LaunchTest, TheSplashStaysWhileTheGameScreensFilesAreOnTheirWay) {
    launch({540, 960});
    bool onTheWay = true;
    // The probe refers to a local flag, so the test can let the files "arrive" at a frame of its
    // choosing.
    platform::engine().files().setSceneFilesOnTheWay([&onTheWay] { return onTheWay; });
    platform::LogCapture log;
    // Four seconds are twice the usual splash time, so the fade would be over by now if nothing
    // held it back.
    wait(4.f);
    EXPECT_FALSE(platform::engine().isInTransition());
    EXPECT_NE(runningLayer<app::SplashScreen>(), nullptr);
    // The splash is held for about 120 frames past its time, yet the message must appear once, not
    // once a frame.
    EXPECT_EQ(log.count("the splash stays until the game screen's files are in"), 1u);
    onTheWay = false;
    // A single frame, so a fade that starts any later fails the next check.
    wait(1.f / 60.f);
    EXPECT_TRUE(platform::engine().isInTransition());
    wait(1.f);
    EXPECT_NE(runningLayer<screen::GUILayer>(), nullptr);
    wait(1.f);
    EXPECT_NE(runningLayer<screen::GUILayer>(), nullptr) << "the game screen is brought in once";
    // The engine lives on until `TearDown`, but the flag ends with this function, so the probe
    // must be taken out first. The checks above are of the kind that carries on after a failure,
    // so this line is reached.
    platform::engine().files().setSceneFilesOnTheWay(nullptr);
}

TEST_F(LaunchTest, TheGameScreensFirstPicturesAreLoadedWhileTheSplashWaits) {
    launch({540, 960});
    // The HUD's pictures and the first intro's: the game screen's first frame decodes none of them.
    const std::vector<std::string> pictures{"new.png",  "empty.png",    "star@2x.png",        "crown@2x.png",
                                            "help.png", "settings.png", "logo_tagline@2x.png"};
    const auto allLoaded = [&pictures] {
        return std::all_of(pictures.begin(), pictures.end(),
                           [](const std::string& p) { return platform::engine().textures().contains(p); });
    };
    // The pictures decode on a thread of their own: the frames wait for them in real time.
    for (int frame = 0; frame < 110 && !allLoaded(); ++frame) {
        wait(1.f / 60.f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Checked one by one so that a failure names the picture that is missing.
    for (const std::string& picture : pictures) {
        EXPECT_TRUE(platform::engine().textures().contains(picture)) << picture;
    }
    EXPECT_NE(runningLayer<app::SplashScreen>(), nullptr) << "loaded while the splash is still shown";
    // Long enough for the rest of the splash and the whole fade, after which the splash no longer
    // needs any picture.
    wait(3.f);
    ASSERT_NE(runningLayer<screen::GUILayer>(), nullptr);
    for (const std::string& picture : pictures) {
        EXPECT_TRUE(platform::engine().textures().contains(picture)) << picture << ": the game screen took it over";
    }
}

TEST_F(LaunchTest, SmallFrameKeepsTheEngineDesignSize) {
    // A landscape frame of this size takes the "sd" folder and sets no design resolution, so one
    // unit is one pixel and the visible area equals the frame.
    launch({800, 480});
    EXPECT_EQ(platform::engine().files().getSearchPaths(), (std::vector<std::string>{"sd", "common"}));
    EXPECT_FALSE(platform::engine().screen().hasDesignResolution());
    EXPECT_EQ(platform::engine().getVisibleSize(), (platform::Size{800, 480}));
}

TEST_F(LaunchTest, BackgroundStopsDrawingAndMusicForegroundResumesBoth) {
    launch({540, 960});
    // Past the splash and the fade, by which time the music has to be playing; pausing could not
    // be observed otherwise.
    wait(3.5f);
    auto& engine = platform::engine();
    ASSERT_EQ(engine.audio().currentMusic(), "doodle.mp3");
    // The hooks are called directly, in the order in which the platform would call them when the
    // player leaves and comes back.
    app->applicationDidEnterBackground();
    EXPECT_FALSE(engine.isAnimating());
    EXPECT_TRUE(engine.audio().isMusicPaused());
    app->applicationWillEnterForeground();
    EXPECT_TRUE(engine.isAnimating());
    EXPECT_FALSE(engine.audio().isMusicPaused());
    // The same track is still current, so the music was paused and resumed, not stopped.
    EXPECT_EQ(engine.audio().currentMusic(), "doodle.mp3");
}

// The background fills the visible area exactly, whatever the image's aspect ratio.
TEST_F(LaunchTest, SplashLayoutFollowsTheVisibleArea) {
    launch({540, 960});
    const app::SplashScreen* splash = runningLayer<app::SplashScreen>();
    ASSERT_NE(splash, nullptr);
    const platform::Vec2 origin = platform::engine().getVisibleOrigin();
    const platform::Size visible = platform::engine().getVisibleSize();
    const auto children = splash->getChildren();
    // The indexes below depend on this order: the version label, the background, then a child with
    // a higher z-order that is drawn over the background.
    ASSERT_EQ(children.size(), 3u);
    const auto* version = dynamic_cast<const platform::Label*>(children[0].get());
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->getString(), "1.10");
    EXPECT_EQ(version->getPosition(), (platform::Vec2{origin.x + 40, origin.y + 40}));
    const auto* background = dynamic_cast<const platform::Sprite*>(children[1].get());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getImageName(), "splash_background.png");
    // The box is measured after scaling, so it shows the area covered and not the image's own
    // size. The tolerance of 0.01 absorbs float rounding in the scale.
    const platform::Rect box = background->getBoundingBox();
    EXPECT_NEAR(box.origin.x, origin.x, 0.01);
    EXPECT_NEAR(box.origin.y, origin.y, 0.01);
    EXPECT_NEAR(box.size.width, visible.width, 0.01);
    EXPECT_NEAR(box.size.height, visible.height, 0.01);
    EXPECT_EQ(background->getLocalZOrder(), 0);
    EXPECT_EQ(children[2]->getLocalZOrder(), 1);
}

TEST_F(LaunchTest, IntroPictureIsCentredInTheVisibleArea) {
    launch({540, 960});
    // Made directly instead of waiting for the launch sequence to show it; the launch is needed
    // for the engine, its search paths and the visible area.
    const auto intro = app::IntroScene::create();
    ASSERT_NE(intro, nullptr);
    const platform::Vec2 origin = platform::engine().getVisibleOrigin();
    // With an origin of zero, a layout that forgot to add the origin would pass the checks below
    // unnoticed.
    ASSERT_NE(origin.x, 0.f);
    const platform::Size visible = platform::engine().getVisibleSize();
    ASSERT_EQ(intro->getChildrenCount(), 1u);
    const platform::Rect box = intro->getChildren().front()->getBoundingBox();
    // Compares centres, so the picture's size does not matter: with a visible width of 360 the
    // middle has to be at `origin.x` + 180.
    EXPECT_NEAR(box.origin.x + box.size.width / 2, origin.x + visible.width / 2, 0.01);
    EXPECT_NEAR(box.origin.y + box.size.height / 2, origin.y + visible.height / 2, 0.01);
}

}  // namespace
