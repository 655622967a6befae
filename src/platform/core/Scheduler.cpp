// Scheduler.cpp: per-frame updates and timers; removals mark timers, which are dropped after the
// pass, and timers added during a pass wait for the next frame.
#include "platform/core/Scheduler.h"

#include <algorithm>
#include <memory>

#include "platform/core/Elapsed.h"
#include "platform/core/Node.h"

namespace platform {

namespace {
// Returns null for a null target and for a node no shared_ptr owns; such a node gets no protection
// from being destroyed during its own call.
std::shared_ptr<Node> keepAlive(Node* target) {
    return target ? target->weak_from_this().lock() : nullptr;
}
}  // namespace

void Scheduler::schedule(Callback cb, Node* target, float interval, unsigned repeat, float delay,
                         const std::string& key, bool paused) {
    for (Timer& t : timers_) {
        // A timer marked removed doesn't match, so a key unscheduled during a pass can be
        // scheduled afresh in that same pass. On a match only the interval changes: the elapsed
        // time carries on, and the new callback, repeat, delay and paused arguments are dropped.
        if (!t.removed && t.target == target && t.key == key) {
            t.interval = interval;
            return;
        }
    }
    Timer timer;
    timer.cb = std::move(cb);
    timer.target = target;
    timer.key = key;
    timer.interval = std::max(0.f, interval);
    timer.delay = std::max(0.f, delay);
    timer.repeat = repeat;
    timers_.push_back(std::move(timer));
    // Pausing is held per target, so this also halts the target's other timers and its per-frame
    // update.
    if (paused && target) paused_.insert(target);
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    for (Timer& t : timers_) {
        if (t.target == target && t.key == key) t.removed = true;
    }
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    for (Timer& t : timers_) {
        if (t.target == target) t.removed = true;
    }
    // Unlike timers, this entry is erased at once, which update() allows for by walking a copy of
    // the list.
    unscheduleUpdate(target);
    paused_.erase(target);
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return !t.removed && t.target == target && t.key == key; });
}

void Scheduler::scheduleUpdate(Node* target, bool paused) {
    if (!target) return;
    if (std::find(updates_.begin(), updates_.end(), target) == updates_.end()) updates_.push_back(target);
    if (paused) paused_.insert(target);
}

void Scheduler::unscheduleUpdate(Node* target) {
    std::erase(updates_, target);
}

void Scheduler::pauseTarget(Node* target) {
    if (target) paused_.insert(target);
}

void Scheduler::resumeTarget(Node* target) {
    paused_.erase(target);
}

bool Scheduler::isTargetPaused(Node* target) const {
    return paused_.count(target) != 0;
}

void Scheduler::update(float dt) {
    const std::vector<Node*> updating = updates_;
    for (Node* target : updating) {
        // Skip targets that left (or were destroyed) earlier in this pass.
        if (std::find(updates_.begin(), updates_.end(), target) == updates_.end()) continue;
        if (paused_.count(target)) continue;
        const std::shared_ptr<Node> keep = keepAlive(target);
        target->update(dt);
    }

    // Callbacks can only append or mark timers, so indices below this count stay valid until the
    // erase at the end.
    const size_t count = timers_.size();
    for (size_t i = 0; i < count; ++i) {
        Timer& timer = timers_[i];
        if (timer.removed || (timer.target && paused_.count(timer.target))) continue;
        timer.elapsed += dt;
        // A positive delay replaces the interval for the first call only: delay 2 and interval 0.5
        // fire after 2 seconds, then every 0.5.
        const bool waiting = !timer.usedDelay && timer.delay > 0.f;
        if (!hasElapsed(timer.elapsed, waiting ? timer.delay : timer.interval)) continue;
        const auto elapsed = static_cast<float>(timer.elapsed);
        // Overshoot goes to the callback and is not carried over: with interval 0.5 and steps of
        // 0.3, the call comes at 0.6 and counting restarts from 0.
        timer.elapsed = 0.f;
        timer.usedDelay = true;
        ++timer.fired;
        // Repeat 0 ends after one call, repeat 2 after three. Marking before the call lets the
        // callback schedule the same key as a new timer.
        if (timer.repeat != kRepeatForever && timer.fired > timer.repeat) timer.removed = true;
        // The call may add timers (moving the vector), so it runs on copies.
        const Callback cb = timer.cb;
        const std::shared_ptr<Node> keep = keepAlive(timer.target);
        cb(elapsed);
    }
    std::erase_if(timers_, [](const Timer& t) { return t.removed; });
}

}  // namespace platform
