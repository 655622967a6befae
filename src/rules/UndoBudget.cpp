// UndoBudget.cpp: budget and refill arithmetic in whole nanoseconds, with every start checked
// against the range the clock can express before any sum is taken.
#include "rules/UndoBudget.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace rules {

UndoBudget::UndoBudget(Clock clock) : clock_(std::move(clock)) {}

bool UndoBudget::load(const int stored) {
    budget_ = std::max(stored, 0);
    endPeriodIfFull();
    return stored >= 0;
}

bool UndoBudget::spend() {
    if (budget_ <= 0) return false;
    --budget_;
    startPeriod();
    return true;
}

bool UndoBudget::requestReward() {
    if (budget_ + requests_ >= kFull) return false;
    ++requests_;
    return true;
}

bool UndoBudget::creditReward() {
    if (requests_ == 0) return false;
    --requests_;
    ++budget_;
    endPeriodIfFull();
    return true;
}

bool UndoBudget::startPeriod() {
    if (start_ || budget_ >= kFull) return false;
    start_ = clock_();
    return true;
}

UndoBudget::Resume UndoBudget::resumePeriod(const StoredStart& stored) {
    start_.reset();
    if (budget_ >= kFull) return Resume::NotNeeded;
    const int64_t now = clock_();
    const auto fresh = [this, now](Resume why) {
        start_ = now;
        return why;
    };
    if (!stored.present) return fresh(Resume::Fresh);
    const std::optional<int64_t> seconds = stored.seconds;
    if (!seconds) return fresh(Resume::FreshUnparsable);
    // Before the epoch no clock of ours ran; past 2262 the nanoseconds do not fit.
    if (*seconds < 0 || *seconds > INT64_MAX / kNanosPerSecond) return fresh(Resume::FreshOutOfRange);
    const int64_t start = *seconds * kNanosPerSecond;
    if (start > now) return fresh(Resume::FreshInFuture);
    start_ = start;
    creditElapsed(now);
    return Resume::Continued;
}

UndoBudget::Tick UndoBudget::tick() {
    if (!start_) return Tick::Idle;
    const int64_t now = clock_();
    // A period ends up to a second early (whole seconds left), so the next one may start that much
    // ahead of the clock; further ahead, the clock was set back.
    if (now < *start_ - kNanosPerSecond) {
        // Counting from a start the clock has not reached would hold the refill back for as long.
        start_ = now;
        return Tick::Restarted;
    }
    const int before = budget_;
    creditElapsed(now);
    return budget_ != before ? Tick::Refilled : Tick::Counting;
}

int UndoBudget::secondsLeft() const {
    if (!start_) return 0;
    return std::clamp(remainingSeconds(*start_, clock_()), 0, kPeriodSeconds);
}

void UndoBudget::creditElapsed(const int64_t now) {
    while (start_ && remainingSeconds(*start_, now) < 1) {
        ++budget_;
        *start_ += kPeriodNanos;
        endPeriodIfFull();
    }
}

void UndoBudget::endPeriodIfFull() {
    if (budget_ >= kFull) start_.reset();
}

int UndoBudget::remainingSeconds(const int64_t startNanos, const int64_t nowNanos) {
    // Whole nanoseconds, truncated towards zero; a difference beyond the range of int64 counts as
    // far past or far ahead.
    int64_t elapsed = 0;
    if (__builtin_sub_overflow(nowNanos, startNanos, &elapsed)) elapsed = nowNanos > startNanos ? INT64_MAX : INT64_MIN;
    const int64_t left = (kPeriodNanos - std::clamp(elapsed, -INT64_MAX / 2, INT64_MAX / 2)) / kNanosPerSecond;
    return static_cast<int>(std::clamp<int64_t>(left, INT_MIN, INT_MAX));
}

}  // namespace rules
