// Actions.h: the concrete actions the game uses.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Action.h"
#include "platform/core/Types.h"

namespace platform {

// Fades to an absolute opacity. It inherits step() from ActionInterval, so update() receives the
// elapsed share of the duration and, at the end, exactly 1. A duration of zero or less finishes on
// the first step.
class FadeTo : public ActionInterval {
public:
    static std::shared_ptr<FadeTo> create(float duration, uint8_t opacity);
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), to_(opacity) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::shared_ptr<Action> clone() const override;

protected:
    uint8_t from_ = 0, to_;
};

// Fades to full opacity from the current opacity.
class FadeIn : public FadeTo {
public:
    static std::shared_ptr<FadeIn> create(float duration);
    // 255 is the top of the uint8_t opacity range, so only the end value differs from a plain
    // FadeTo.
    explicit FadeIn(float d) : FadeTo(d, 255) {}
    std::shared_ptr<Action> clone() const override;
};

// Fades to zero opacity from the current opacity.
class FadeOut : public FadeTo {
public:
    static std::shared_ptr<FadeOut> create(float duration);
    explicit FadeOut(float d) : FadeTo(d, 0) {}
    // Without its own override, cloning would fall back to the version in FadeTo.
    std::shared_ptr<Action> clone() const override;
};

// Moves to an absolute position: the constructor takes only the end point, not a distance.
class MoveTo : public ActionInterval {
public:
    static std::shared_ptr<MoveTo> create(float duration, Vec2 to);
    MoveTo(float d, Vec2 to) : ActionInterval(d), to_(to) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::shared_ptr<Action> clone() const override;

private:
    Vec2 from_, to_;
};

class ScaleTo : public ActionInterval {
public:
    static std::shared_ptr<ScaleTo> create(float duration, float s);
    // Separate factors for the two axes; the constructor always takes both, so there is one
    // representation for even and uneven scaling.
    static std::shared_ptr<ScaleTo> create(float duration, float sx, float sy);
    ScaleTo(float d, float sx, float sy) : ActionInterval(d), toX_(sx), toY_(sy) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::shared_ptr<Action> clone() const override;

private:
    float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

// Turns by a relative angle in degrees, unlike the To actions, whose constructor argument is an
// end value.
class RotateBy : public ActionInterval {
public:
    static std::shared_ptr<RotateBy> create(float duration, float deltaDegrees);
    RotateBy(float d, float delta) : ActionInterval(d), delta_(delta) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::shared_ptr<Action> clone() const override;

private:
    float start_ = 0, delta_;
};

// Elastic ease-out of an inner action, with the given period.
class EaseElasticOut : public ActionInterval {
public:
    static std::shared_ptr<EaseElasticOut> create(std::shared_ptr<ActionInterval> inner, float period = 0.3f);
    EaseElasticOut(std::shared_ptr<ActionInterval> inner, float period);
    void startWithTarget(Node* target) override;
    // The inner action is a complete action with a target_ of its own, so starting and stopping
    // have to be handled here as well as in the base class.
    void stop() override;
    void update(float t) override;
    std::shared_ptr<Action> clone() const override;
    // The easing curve alone, for tests.
    static float ease(float t, float period);

private:
    // Must be an ActionInterval, so a CallFunc or a RepeatForever cannot be eased.
    std::shared_ptr<ActionInterval> inner_;
    float period_;
};

// Runs actions one after the other; time left over by one step carries into the next.
class Sequence : public ActionInterval {
public:
    static std::shared_ptr<Sequence> create(std::vector<std::shared_ptr<Action>> actions);
    explicit Sequence(std::vector<std::shared_ptr<Action>> actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    // Replaces the proportional step() of ActionInterval, because leftover time has to be handed
    // from one action to the next. isDone() is overridden along with it.
    void step(float dt) override;
    bool isDone() const override;
    void update(float t) override;
    std::shared_ptr<Action> clone() const override;

private:
    // Held as plain Action, so instant actions such as CallFunc can stand between timed ones.
    std::vector<std::shared_ptr<Action>> actions_;
    size_t current_ = 0;
    bool started_ = false;
};

// Calls a function once, when it is reached.
class CallFunc : public Action {
public:
    static std::shared_ptr<CallFunc> create(std::function<void()> fn);
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    // Rearms it, so a repeated sequence calls it again.
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    // Ignores dt: the call needs no time, and getDuration() stays at the 0 inherited from Action.
    void step(float) override { update(1.f); }
    void update(float) override;
    std::shared_ptr<Action> clone() const override;

private:
    std::function<void()> fn_;
    bool done_ = false;
};

// Restarts an inner action without end. It derives from Action rather than ActionInterval because
// it has no total duration, which also means it cannot itself be the inner action of
// EaseElasticOut or of another RepeatForever.
class RepeatForever : public Action {
public:
    static std::shared_ptr<RepeatForever> create(std::shared_ptr<ActionInterval> inner);
    explicit RepeatForever(std::shared_ptr<ActionInterval> inner) : inner_(std::move(inner)) {}
    void startWithTarget(Node* target) override;
    void stop() override;
    // Since this is never true, ActionManager::update() does not retire the action; it runs until
    // it is removed from the manager.
    bool isDone() const override { return false; }
    void step(float dt) override;
    // Empty because progress from 0 to 1 has no meaning without an end; the work is done in
    // step().
    void update(float) override {}
    std::shared_ptr<Action> clone() const override;

private:
    std::shared_ptr<ActionInterval> inner_;
};

}  // namespace platform
