// RotateBy.cpp: rotation by an angle relative to the start.
#include "platform/core/Actions.h"
#include "platform/core/Node.h"

namespace platform {

// Turns the target by adding a share of the delta to the rotation read at start, so a restart
// turns on from wherever the node then stands.
std::shared_ptr<RotateBy> RotateBy::create(float duration, float deltaDegrees) {
    return std::make_shared<RotateBy>(duration, deltaDegrees);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getRotation();
}

void RotateBy::update(float t) {
    // From 30 degrees with a delta of 90, t = 0.5 sets 75.
    if (target_) target_->setRotation(start_ + delta_ * t);
}

std::shared_ptr<Action> RotateBy::clone() const {
    return std::make_shared<RotateBy>(duration_, delta_);
}

}  // namespace platform
