// EaseElasticOut.cpp: elastic ease-out wrapped around an inner action.
#include <cmath>
#include <numbers>

#include "platform/core/Actions.h"

namespace platform {

// Returns null when there is no inner action, so callers must expect that.
std::shared_ptr<EaseElasticOut> EaseElasticOut::create(std::shared_ptr<ActionInterval> inner, float period) {
    if (!inner) return nullptr;
    return std::make_shared<EaseElasticOut>(std::move(inner), period);
}

// The base is initialised before inner_, so the duration is read while the argument still holds
// the action; a null one gives 0.
EaseElasticOut::EaseElasticOut(std::shared_ptr<ActionInterval> inner, float period)
    : ActionInterval(inner ? inner->getDuration() : 0.f), inner_(std::move(inner)), period_(period) {}

void EaseElasticOut::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void EaseElasticOut::stop() {
    if (inner_) inner_->stop();
    ActionInterval::stop();
}

void EaseElasticOut::update(float t) {
    if (inner_) inner_->update(ease(t, period_));
}

std::shared_ptr<Action> EaseElasticOut::clone() const {
    auto inner = inner_ ? std::static_pointer_cast<ActionInterval>(inner_->clone()) : nullptr;
    return std::make_shared<EaseElasticOut>(std::move(inner), period_);
}

float EaseElasticOut::ease(float t, float period) {
    if (t <= 0.f) return 0.f;
    // Exact end value: the formula alone could miss 1 by up to 2^-10.
    if (t >= 1.f) return 1.f;
    const double td = t, p = period;
    // Overshoots 1 before settling: with period 0.3 and t = 0.15 the sine is 1 and 2^-1.5 is about
    // 0.354, so the inner action receives 1.354.
    return static_cast<float>(std::pow(2.0, -10.0 * td) * std::sin((td - p / 4.0) * 2.0 * std::numbers::pi / p) + 1.0);
}

}  // namespace platform
