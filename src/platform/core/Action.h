// Action.h: the action protocol. An action changes its target over time; the action manager
// steps it each frame with the frame's dt.
#pragma once

#include <memory>

namespace platform {

class Node;

class Action {
public:
    virtual ~Action() = default;
    virtual void startWithTarget(Node* target) { target_ = target; }
    virtual void stop() { target_ = nullptr; }
    virtual bool isDone() const = 0;
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Applies progress t in [0, 1].
    virtual void update(float t) = 0;
    virtual std::shared_ptr<Action> clone() const = 0;
    virtual float getDuration() const { return 0.f; }

protected:
    Node* target_ = nullptr;
};

// An action with a duration; step() turns elapsed time into progress and carries it exactly to 1.
class ActionInterval : public Action {
public:
    explicit ActionInterval(float duration) : duration_(duration > 0.f ? duration : 0.f) {}
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;
    float getDuration() const override { return duration_; }
    float getElapsed() const { return static_cast<float>(elapsed_); }

protected:
    float duration_;
    double elapsed_ = 0.0;  // summed in double so long runs of small frames do not drift
    bool done_ = false;
};

}  // namespace platform
