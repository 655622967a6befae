// RepeatForever.cpp: restarts its inner action whenever it ends, carrying the time left over.
#include <cmath>

#include "platform/core/Actions.h"

namespace platform {

std::shared_ptr<RepeatForever> RepeatForever::create(std::shared_ptr<ActionInterval> inner) {
    if (!inner) return nullptr;
    return std::make_shared<RepeatForever>(std::move(inner));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    if (!inner_->isDone()) return;
    const float duration = inner_->getDuration();
    float leftover = inner_->getElapsed() - duration;
    // One restart per frame at most: a frame longer than a whole round skips whole rounds.
    if (duration > 0.f && leftover > duration) leftover = std::fmod(leftover, duration);
    inner_->startWithTarget(target_);
    if (leftover > 0.f) inner_->step(leftover);
}

std::shared_ptr<Action> RepeatForever::clone() const {
    return std::make_shared<RepeatForever>(std::static_pointer_cast<ActionInterval>(inner_->clone()));
}

}  // namespace platform
