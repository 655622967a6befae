// UndoBudget.h: the rules of the undo budget, apart from any node or file: spending, rewards
// credited against their requests, the wall-clock refill period with its cap, and the countdown.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace rules {

class UndoBudget {
public:
    // Wall-clock nanoseconds since the Unix epoch.
    using Clock = std::function<int64_t()>;
    // Refills stop at this budget.
    static constexpr int kFull = 3;
    static constexpr int kPeriodSeconds = 1800;
    static constexpr int64_t kNanosPerSecond = 1'000'000'000;
    static constexpr int64_t kPeriodNanos = kPeriodSeconds * kNanosPerSecond;

    // A stored period start as read back: whether anything was stored, and the UTC seconds since
    // the epoch it reads as (nothing when it does not read as a time).
    struct StoredStart {
        bool present = false;
        std::optional<int64_t> seconds;
    };
    // What became of a stored period start.
    enum class Resume { NotNeeded, Continued, Fresh, FreshUnparsable, FreshOutOfRange, FreshInFuture };
    // What one tick of the refill period did.
    enum class Tick { Idle, Counting, Refilled, Restarted };
    // The parts that are stored and shown.
    struct State {
        int budget;
        std::optional<int64_t> periodStart;
        bool operator==(const State&) const = default;
    };

    explicit UndoBudget(Clock clock);

    int get() const { return budget_; }
    State state() const { return {budget_, start_}; }
    // Takes a stored budget; a negative one reads as 0 (false then). A full budget ends the period.
    bool load(int stored);
    // One undo; false with an empty budget. Dropping below full starts a period if none runs.
    bool spend();
    // Reserves one reward for a rewarded advertisement about to be asked for; false, with nothing
    // changed, when the budget and the rewards already asked for would reach past full.
    bool requestReward();
    // One undo against an outstanding request, which it answers; without one, false and nothing
    // changes, so a reward delivered twice counts once.
    bool creditReward();
    int outstandingRequests() const { return requests_; }

    bool periodRunning() const { return start_.has_value(); }
    // Nanoseconds; 0 while no period runs.
    int64_t periodStart() const { return start_.value_or(0); }
    // A fresh period from now, unless one runs or the budget is full; true when one started.
    bool startPeriod();
    void stopPeriod() { start_.reset(); }
    // Continues the period whose start was stored: every whole period since then adds one undo, up
    // to full. A start that is missing, unreadable, out of range or later than now gives a fresh
    // period instead.
    Resume resumePeriod(const StoredStart& stored);
    // Once a second: credits each whole period passed; a clock set back before the start begins
    // the period anew.
    Tick tick();
    // Whole seconds left of the running period, at most one period; 0 while none runs.
    int secondsLeft() const;

    // Whole seconds left of the period begun at `startNanos`, at `nowNanos` (0 or less: over).
    static int remainingSeconds(int64_t startNanos, int64_t nowNanos);

private:
    // Whole periods passed by `now` each add one undo; a full budget ends the period.
    void creditElapsed(int64_t now);
    void endPeriodIfFull();

    Clock clock_;
    int budget_ = 0;
    int requests_ = 0;
    std::optional<int64_t> start_;
};

}  // namespace rules
