// PresentGame.cpp: the change from the splash screen to the game screen.
#include "app/PresentGame.h"

#include "app/IntroScene.h"
#include "platform/core/Engine.h"
#include "screen/GUILayer.h"
#include "skins/FixedColours.h"

namespace app {

void presentGameCB(float) {
    platform::engine().replaceSceneWithFade(screen::GUILayer::createScene(IntroScene::create), 1.0f,
                                            skins::fixed::kBackground);
}

}  // namespace app
