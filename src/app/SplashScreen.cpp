// SplashScreen.cpp: the splash layout; the background is stretched over the visible area on each
// axis on its own.
#include "app/SplashScreen.h"

#include "app/IntroScene.h"
#include "app/version.h"
#include "names/FontFiles.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/draw/Label.h"
#include "platform/draw/Sprite.h"
#include "screen/Hud.h"

namespace app {

namespace {

const char* const kPreloadKey = "preload";

}  // namespace

// A failed splash is logged and leaves the scene without it; the scene is returned all the same.
std::shared_ptr<platform::Scene> SplashScreen::createScene() {
    auto scene = platform::Scene::create();
    if (auto splash = create()) {
        scene->addChild(splash);
    } else {
        platform::log("SplashScreen: the splash screen could not be created");
    }
    return scene;
}

std::shared_ptr<SplashScreen> SplashScreen::create() {
    return platform::createNode<SplashScreen>();
}

bool SplashScreen::init() {
    if (!platform::Layer::init()) return false;
    const platform::Size visible = platform::engine().getVisibleSize();
    const platform::Vec2 origin = platform::engine().getVisibleOrigin();

    // Added before the background yet drawn over it: the second argument of addChild decides, 1
    // here and 0 there.
    auto version = platform::Label::createWithBMFont(names::font::kText, versionText(), platform::TextHAlignment::LEFT);
    version->setPosition(origin.x + 40, origin.y + 40);
    version->setScale(0.7f);
    addChild(version, 1);

    auto background = platform::Sprite::create("splash_background.png");
    background->setAnchorPoint({0.5f, 0.5f});
    background->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    const platform::Size image = background->getContentSize();
    // Guards the divisions below against a picture of zero size. In a view 432 wide and 768 high,
    // a 400 x 800 picture gets the scales 1.08 and 0.96.
    if (image.width > 0 && image.height > 0) {
        background->setScale(visible.width / image.width, visible.height / image.height);
    } else {
        platform::log("SplashScreen: \"splash_background.png\" has no size; it is not stretched");
    }
    addChild(background, 0);

    auto logo = platform::Sprite::create("splash_logo.png");
    logo->setAnchorPoint({0.5f, 0.5f});
    logo->setPosition(origin.x + visible.width - 150, origin.y + 120);
    logo->setScale(0.5f);
    addChild(logo, 1);

    // Both screens queue their pictures before the timer starts, since the timer ends at the first
    // step that returns false.
    screen::Hud::preload(gameScreenPictures_);
    IntroScene::preload(gameScreenPictures_);
    schedule(
        [this](float) {
            // One step per frame spreads the loading over the time the splash is shown, instead of
            // holding up a single frame.
            if (!gameScreenPictures_.step()) unschedule(kPreloadKey);
        },
        0.f, kPreloadKey);
    return true;
}

}  // namespace app
