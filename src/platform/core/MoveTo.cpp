// MoveTo.cpp: straight-line movement to a position.
#include "platform/core/Actions.h"
#include "platform/core/Node.h"

namespace platform {

std::shared_ptr<MoveTo> MoveTo::create(float duration, Vec2 to) {
    return std::make_shared<MoveTo>(duration, to);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The start point is read when the action starts, not when it is created, so a clone moves
    // from wherever its own target stands.
    if (target) from_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (!target_) return;
    // The last step assigns to_ itself, so rounding cannot leave the node slightly off.
    target_->setPosition(t == 1.f ? to_ : from_ + (to_ - from_) * t);
}

std::shared_ptr<Action> MoveTo::clone() const {
    return std::make_shared<MoveTo>(duration_, to_);
}

}  // namespace platform
