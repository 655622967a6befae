// PresentGame.cpp: the change from the splash screen to the game screen.
#include "app/PresentGame.h"

#include "app/IntroScene.h"
#include "app/LinkedGame.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "screen/GUILayer.h"
#include "skins/FixedColours.h"

namespace app {

namespace {

const char* const kWaitKey = "waitForGameFiles";

void presentGame() {
    auto scene = screen::GUILayer::createScene(IntroScene::create);
    for (const auto& child : scene->getChildren()) {
        if (auto* gameScreen = dynamic_cast<screen::GUILayer*>(child.get())) openLinkedGame(*gameScreen);
    }
    platform::engine().replaceSceneWithFade(scene, 1.0f, skins::fixed::kBackground);
}

}  // namespace

void presentGameCB(float) {
    platform::Engine& engine = platform::engine();
    platform::Scene* splash = engine.getRunningScene();
    // The browser may still be fetching what the game screen reads when it opens: the splash stays
    // until that is in, rather than a game screen with pictures missing.
    if (!splash || !engine.files().sceneFilesOnTheWay()) {
        presentGame();
        return;
    }
    platform::log("the splash stays until the game screen's files are in");
    splash->schedule(
        [splash](float) {
            if (platform::engine().files().sceneFilesOnTheWay()) return;
            splash->unschedule(kWaitKey);
            presentGame();
        },
        0.f, kWaitKey);
}

}  // namespace app
