// UndoStartText.h: the refill period's start as the settings store it: UTC text of whole seconds.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include "rules/UndoBudget.h"

namespace screen {

// "%Y-%m-%d %H:%M:%S" read as UTC, in seconds since the epoch; nothing when the text is not
// exactly of that form.
std::optional<int64_t> parseStartSeconds(const std::string& utcText);
// The UTC text of a start time, whole seconds.
std::string formatStart(int64_t startNanos);
// A stored text as the budget reads it: empty is nothing stored.
rules::UndoBudget::StoredStart readStoredStart(const std::string& utcText);
// A broken-down UTC time to seconds since the epoch (fields outside their range carry over).
std::time_t my_timegm(std::tm* utc);  // NOLINT(readability-identifier-naming): the name the game knows it by

}  // namespace screen
