// Sequence.cpp: actions one after the other, with the time one leaves over handed to the next.
#include <algorithm>
#include <limits>

#include "platform/core/Actions.h"

namespace platform {

namespace {
// Plays actions in order, with current_ naming the one in turn and started_ telling whether it has
// been started. Children start lazily inside step, so each reads its target's state after the
// earlier ones have finished. Both direct stepping and update(t) end up in step, which keeps the
// elapsed time and sets done_.
float totalDuration(const std::vector<std::shared_ptr<Action>>& actions) {
    float total = 0.f;
    for (const auto& a : actions) total += a ? a->getDuration() : 0.f;
    return total;
}

// Time the action still needs; instant actions need none.
float remainingOf(const Action& a) {
    const auto* interval = dynamic_cast<const ActionInterval*>(&a);
    return interval ? std::max(0.f, interval->getDuration() - interval->getElapsed()) : 0.f;
}
}  // namespace

std::shared_ptr<Sequence> Sequence::create(std::vector<std::shared_ptr<Action>> actions) {
    return std::make_shared<Sequence>(std::move(actions));
}

// The base is initialised first, so the durations are summed before the list is moved; null
// entries add 0 and are then dropped.
Sequence::Sequence(std::vector<std::shared_ptr<Action>> actions)
    : ActionInterval(totalDuration(actions)), actions_(std::move(actions)) {
    std::erase(actions_, nullptr);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    started_ = false;
}

void Sequence::stop() {
    // Only the action in turn can be running; earlier ones were stopped in step and later ones
    // have not started.
    if (started_ && current_ < actions_.size()) actions_[current_]->stop();
    started_ = false;
    ActionInterval::stop();
}

void Sequence::step(float dt) {
    elapsed_ += dt;
    float left = dt;
    while (current_ < actions_.size()) {
        const std::shared_ptr<Action> action = actions_[current_];
        if (!started_) {
            action->startWithTarget(target_);
            started_ = true;
        }
        // Must be read before the step, which changes the elapsed time. With actions of 1 s and 2
        // s, step(1.5) uses 1 s on the first and passes 0.5 s to the second; instant actions pass
        // everything on.
        const float remaining = remainingOf(*action);
        action->step(left);
        if (!action->isDone()) break;
        left = std::max(0.f, left - remaining);
        action->stop();
        started_ = false;
        ++current_;
    }
    done_ = current_ >= actions_.size();
}

bool Sequence::isDone() const {
    return done_;
}

void Sequence::update(float t) {
    // Progress only moves forward here: the time between what has run and t is stepped through.
    if (t >= 1.f) {
        // Infinity stays infinite after each subtraction, so rounding cannot leave a later action
        // short of time.
        step(std::numeric_limits<float>::infinity());
        return;
    }
    // With duration 4 and 1 s already run, t = 0.5 steps 1 s; a t that lies behind does nothing.
    const auto ahead = static_cast<float>(t * duration_ - elapsed_);
    if (ahead > 0.f) step(ahead);
}

std::shared_ptr<Action> Sequence::clone() const {
    std::vector<std::shared_ptr<Action>> copies;
    copies.reserve(actions_.size());
    for (const auto& a : actions_) copies.push_back(a->clone());
    return std::make_shared<Sequence>(std::move(copies));
}

}  // namespace platform
