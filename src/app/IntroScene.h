// IntroScene.h: the overlay faded in and out over the game screen at each new game: the logo
// with its tagline, centred.
#pragma once

#include <memory>
#include <string>

#include "platform/draw/Layer.h"

namespace app {

class IntroScene : public platform::Layer {
public:
    // The overlay, or null when its creation fails.
    static std::shared_ptr<IntroScene> create();
    bool init() override;
    std::string className() const override { return "IntroScene"; }
};

}  // namespace app
