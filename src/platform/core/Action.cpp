// Action.cpp: turning elapsed time into progress for actions with a duration.
#include "platform/core/Action.h"

#include <algorithm>

#include "platform/core/Elapsed.h"

namespace platform {

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.f;
    done_ = false;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    if (duration_ <= 0.f || hasElapsed(elapsed_, duration_)) {
        done_ = true;
        update(1.f);
        return;
    }
    update(std::min(1.f, static_cast<float>(elapsed_ / duration_)));
}

}  // namespace platform
