// FadeTo.cpp: opacity fades (to a value, in, out).
#include <algorithm>

#include "platform/core/Actions.h"
#include "platform/core/Node.h"

namespace platform {

// Moves a node's opacity in a straight line from the value it had when the action started to a
// fixed goal, so startWithTarget has to run before update.
std::shared_ptr<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
    return std::make_shared<FadeTo>(duration, opacity);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    if (t == 1.f) {
        target_->setOpacity(to_);
        return;
    }
    // Elastic easing overshoots; opacity cannot.
    const float o = static_cast<float>(from_) + (static_cast<float>(to_) - static_cast<float>(from_)) * t;
    // The cast drops the fraction: going from 0 to 255, t = 0.5 gives 127.5, stored as 127.
    target_->setOpacity(static_cast<uint8_t>(std::clamp(o, 0.f, 255.f)));
}

std::shared_ptr<Action> FadeTo::clone() const {
    // The starting opacity is not copied; the clone reads its own in startWithTarget.
    return std::make_shared<FadeTo>(duration_, to_);
}

std::shared_ptr<FadeIn> FadeIn::create(float duration) {
    return std::make_shared<FadeIn>(duration);
}

std::shared_ptr<Action> FadeIn::clone() const {
    return std::make_shared<FadeIn>(duration_);
}

std::shared_ptr<FadeOut> FadeOut::create(float duration) {
    return std::make_shared<FadeOut>(duration);
}

std::shared_ptr<Action> FadeOut::clone() const {
    return std::make_shared<FadeOut>(duration_);
}

}  // namespace platform
