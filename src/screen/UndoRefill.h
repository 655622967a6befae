// UndoRefill.h: the arithmetic of an undo refill period: its length, its stored UTC start text
// and the seconds left at a wall-clock time. Shared by the game screen and the undo view.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace screen {

class UndoRefill {
public:
    // Length of one refill period.
    static constexpr int kPeriodSeconds = 1800;
    static constexpr int64_t kNanosPerSecond = 1'000'000'000;
    static constexpr int64_t kPeriodNanos = kPeriodSeconds * kNanosPerSecond;

    // "%Y-%m-%d %H:%M:%S" read as UTC, in nanoseconds since the epoch; nothing when the text is
    // empty or not exactly of that form.
    static std::optional<int64_t> parseStart(const std::string& utcText);
    // The UTC text of a start time, whole seconds.
    static std::string formatStart(int64_t startNanos);
    // Whole seconds left of the period begun at `startNanos`, at `nowNanos` (0 or less: over).
    static int remainingSeconds(int64_t startNanos, int64_t nowNanos);
};

// A broken-down UTC time to seconds since the epoch (fields outside their range carry over).
std::time_t my_timegm(std::tm* utc);

}  // namespace screen
