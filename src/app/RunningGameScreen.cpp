// RunningGameScreen.cpp: the game screen is a direct child of the game scene.
#include "app/RunningGameScreen.h"

#include "platform/core/Engine.h"
#include "screen/GUILayer.h"

namespace app {

screen::GUILayer* runningGameScreen() {
    const platform::Scene* scene = platform::engine().getRunningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren()) {
        if (auto* layer = dynamic_cast<screen::GUILayer*>(child.get())) return layer;
    }
    return nullptr;
}

}  // namespace app
