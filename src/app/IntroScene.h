// IntroScene.h: the overlay faded in and out over the game screen at each new game: the logo
// with its tagline, centred.
#pragma once

#include <memory>
#include <string>

#include "platform/draw/Layer.h"

namespace platform {
class Preload;
}

namespace app {

class IntroScene : public platform::Layer {
public:
    // The overlay, or null when its creation fails.
    static std::shared_ptr<IntroScene> create();
    // Queues what the overlay shows, so that the frame that first shows it decodes nothing.
    static void preload(platform::Preload& preload);
    bool init() override;
    std::string className() const override { return "IntroScene"; }
};

}  // namespace app
