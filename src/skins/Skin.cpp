// Skin.cpp: the three operations of a skin, drawn from its look, and the markers' animations.
#include "skins/Skin.h"

#include "platform/core/Actions.h"
#include "platform/draw/Sprite.h"

namespace skins {

namespace {
constexpr float kPulseStep = 0.3f;
constexpr float kPulseLarge = 0.4f;
constexpr float kPulseSmall = 0.33f;
constexpr float kTurnSeconds = 2.0f;
constexpr float kTurnDegrees = 70.f;
}  // namespace

std::shared_ptr<platform::Sprite> Skin::generateItem(platform::Node* node) {
    return makeItem(node, look_.image, look_.scale);
}

std::shared_ptr<platform::Sprite> Skin::generatePath(platform::Node* from, platform::Node* to) {
    return makePath(from, to);
}

std::shared_ptr<platform::Sprite> Skin::generateRadar(platform::Node* item) {
    return makeRadar(item, look_.image, look_.scale, look_.marker());
}

std::shared_ptr<platform::Action> pulse() {
    return platform::RepeatForever::create(platform::Sequence::create({
        platform::ScaleTo::create(kPulseStep, kPulseLarge),
        platform::ScaleTo::create(kPulseStep, kPulseSmall),
        platform::ScaleTo::create(kPulseStep, kPulseLarge),
        platform::ScaleTo::create(kPulseStep, kPulseSmall),
    }));
}

std::shared_ptr<platform::Action> turn() {
    return platform::RepeatForever::create(platform::RotateBy::create(kTurnSeconds, kTurnDegrees));
}

}  // namespace skins
