// Scheduler.h: repeating and one-shot timers by (target, key), and per-frame updates.
#pragma once

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace platform {

class Node;

class Scheduler {
public:
    static constexpr unsigned kRepeatForever = 0xffffffffu;
    using Callback = std::function<void(float)>;

    // Calls `cb` every `interval` seconds (every frame when 0) with the time elapsed since its
    // last call; `repeat` extra calls after the first (kRepeatForever: no end), after `delay`.
    // Scheduling an existing (target, key) replaces its interval and keeps it running.
    void schedule(Callback cb, Node* target, float interval, unsigned repeat, float delay, const std::string& key,
                  bool paused);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAllForTarget(Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;
    void scheduleUpdate(Node* target, bool paused);
    void unscheduleUpdate(Node* target);
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(Node* target) const;
    // Runs per-frame updates first, then timers, in order of scheduling.
    void update(float dt);

private:
    struct Timer {
        Callback cb;
        Node* target;
        std::string key;
        float interval, delay;
        double elapsed = 0.0;
        unsigned repeat, fired = 0;
        bool usedDelay = false;
        bool removed = false;
    };
    std::vector<Timer> timers_;
    std::vector<Node*> updates_;
    std::unordered_set<Node*> paused_;
};

}  // namespace platform
