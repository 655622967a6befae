// PresentGame.cpp: the change from the splash screen to the game screen.
#include "app/PresentGame.h"

#include "app/IntroScene.h"
#include "app/LinkedGame.h"
#include "platform/core/Engine.h"
#include "screen/GUILayer.h"
#include "skins/FixedColours.h"

namespace app {

void presentGameCB(float) {
    auto scene = screen::GUILayer::createScene(IntroScene::create);
    for (const auto& child : scene->getChildren()) {
        if (auto* gameScreen = dynamic_cast<screen::GUILayer*>(child.get())) openLinkedGame(*gameScreen);
    }
    platform::engine().replaceSceneWithFade(scene, 1.0f, skins::fixed::kBackground);
}

}  // namespace app
