// Stars.cpp: images, scales and marker animation of the stars skin.
#include "skins/Stars.h"

#include "platform/core/Actions.h"
#include "platform/draw/Sprite.h"

namespace skins {

namespace {
// Supplies the star image and scale to the shared builders of SkinInterface; the marker turns
// instead of pulsing, so it keeps the scale of the items.
constexpr const char* kImage = "starshape@3x.png";
constexpr float kScale = 0.4f;
constexpr float kTurnSeconds = 2.0f;
constexpr float kTurnDegrees = 70.f;  // clockwise: 35 degrees a second
}  // namespace

Stars* Stars::getInstance() {
    static Stars* const instance = new Stars();
    return instance;
}

Stars::~Stars() = default;

std::shared_ptr<platform::Sprite> Stars::generateItem(platform::Node* node) {
    return makeItem(node, kImage, kScale);
}

std::shared_ptr<platform::Sprite> Stars::generatePath(platform::Node* from, platform::Node* to) {
    return makePath(from, to);
}

std::shared_ptr<platform::Sprite> Stars::generateRadar(platform::Node* item) {
    // RotateBy adds to the current angle, so the repeats run on from 70 to 140 to 210 degrees; a
    // turn to a fixed angle would stand still after the first round.
    return makeRadar(item, kImage, kScale,
                     platform::RepeatForever::create(platform::RotateBy::create(kTurnSeconds, kTurnDegrees)));
}

}  // namespace skins
