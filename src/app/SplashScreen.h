// SplashScreen.h: the first scene: the background, the logo and the version text.
#pragma once

#include <memory>
#include <string>

#include "platform/draw/Layer.h"
#include "platform/draw/Preload.h"

namespace platform {
class Scene;
}

namespace app {

class SplashScreen : public platform::Layer {
public:
    // A plain scene (no physics world) holding the splash screen.
    static std::shared_ptr<platform::Scene> createScene();
    // The splash screen, or null when its creation fails.
    static std::shared_ptr<SplashScreen> create();
    bool init() override;
    std::string className() const override { return "SplashScreen"; }

private:
    // The HUD's pictures and the first intro's, loaded while the splash waits and kept until it goes.
    platform::Preload gameScreenPictures_;
};

}  // namespace app
