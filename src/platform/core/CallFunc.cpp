// CallFunc.cpp: an instant action that calls a function once.
#include "platform/core/Actions.h"

namespace platform {

std::shared_ptr<CallFunc> CallFunc::create(std::function<void()> fn) {
    return std::make_shared<CallFunc>(std::move(fn));
}

void CallFunc::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void CallFunc::update(float) {
    if (done_) return;
    done_ = true;  // before the call: the function may step or stop this very action
    if (fn_) fn_();
}

std::shared_ptr<Action> CallFunc::clone() const {
    return std::make_shared<CallFunc>(fn_);
}

}  // namespace platform
