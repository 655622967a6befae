// ActionManager.cpp: steps running actions; removals only mark entries, which are dropped after
// the pass, so actions may come and go from inside an action.
#include "platform/core/ActionManager.h"

#include <algorithm>

#include "platform/core/Action.h"
#include "platform/core/Node.h"

namespace platform {

Action* ActionManager::addAction(std::shared_ptr<Action> action, Node* target, bool paused) {
    if (!action || !target) return nullptr;
    if (paused) paused_[target] = true;
    Action* raw = action.get();
    entries_.push_back({std::move(action), target});
    raw->startWithTarget(target);
    return raw;
}

void ActionManager::removeAction(Action* action) {
    for (Entry& e : entries_) {
        if (e.action.get() == action) e.removed = true;
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (Entry& e : entries_) {
        if (e.target == target) e.removed = true;
    }
    paused_.erase(target);
}

size_t ActionManager::numberOfRunningActionsInTarget(Node* target) const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [target](const Entry& e) { return !e.removed && e.target == target; }));
}

void ActionManager::pauseTarget(Node* target) {
    paused_[target] = true;
}

void ActionManager::resumeTarget(Node* target) {
    paused_.erase(target);
}

void ActionManager::update(float dt) {
    // Actions added during the pass start stepping next frame.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].removed || paused_.count(entries_[i].target)) continue;
        // Both stay alive through the step even if the step removes them.
        const std::shared_ptr<Action> action = entries_[i].action;
        const std::shared_ptr<Node> keepTarget = entries_[i].target->weak_from_this().lock();
        action->step(dt);
        if (entries_[i].removed || !action->isDone()) continue;
        entries_[i].removed = true;
        action->stop();
    }
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

}  // namespace platform
