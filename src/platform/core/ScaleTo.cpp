// ScaleTo.cpp: scaling to a uniform or per-axis scale.
#include "platform/core/Actions.h"
#include "platform/core/Node.h"

namespace platform {

// Moves the target's scale in a straight line from the values read at start to fixed end values,
// each axis on its own. A clone carries the end values but reads its own start when it is run.
std::shared_ptr<ScaleTo> ScaleTo::create(float duration, float s) {
    return std::make_shared<ScaleTo>(duration, s, s);
}

std::shared_ptr<ScaleTo> ScaleTo::create(float duration, float sx, float sy) {
    return std::make_shared<ScaleTo>(duration, sx, sy);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    fromX_ = target->getScaleX();
    fromY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    // The end is set directly, since from + (to - from) can miss it by a rounding error.
    if (t == 1.f) {
        target_->setScale(toX_, toY_);
        return;
    }
    target_->setScale(fromX_ + (toX_ - fromX_) * t, fromY_ + (toY_ - fromY_) * t);
}

std::shared_ptr<Action> ScaleTo::clone() const {
    return std::make_shared<ScaleTo>(duration_, toX_, toY_);
}

}  // namespace platform
