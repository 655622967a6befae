// PresentGame.cpp: the change from the splash screen to the game screen.
#include "app/PresentGame.h"

#include "platform/core/Engine.h"
#include "screen/GUILayer.h"

namespace app {

void presentGameCB(float) {
    platform::engine().replaceSceneWithFade(screen::GUILayer::createScene(), 1.0f, {247, 247, 247});
}

}  // namespace app
