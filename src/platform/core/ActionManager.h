// ActionManager.h: steps every running action each frame; safe when actions are added or
// removed while it iterates.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

class Action;
class Node;

class ActionManager {
public:
    Action* addAction(std::shared_ptr<Action> action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    size_t numberOfRunningActionsInTarget(Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void update(float dt);

private:
    struct Entry {
        std::shared_ptr<Action> action;
        Node* target;
        bool removed = false;
    };
    std::vector<Entry> entries_;
    std::unordered_map<Node*, bool> paused_;
};

}  // namespace platform
