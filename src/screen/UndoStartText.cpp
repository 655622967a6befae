// UndoStartText.cpp: the stored start's text through the C library's UTC conversions, whose
// leniency the stored files have been read with.
#include "screen/UndoStartText.h"

#include <chrono>

namespace screen {

std::time_t my_timegm(std::tm* utc) {
    // Civil-date arithmetic rather than swapping "TZ": no global state, and months or days out of
    // range normalise the way mktime would.
    int fullYear = 1900 + utc->tm_year + utc->tm_mon / 12;
    int monthIndex = utc->tm_mon % 12;
    if (monthIndex < 0) {
        monthIndex += 12;
        --fullYear;
    }
    const auto month = std::chrono::month{static_cast<unsigned>(monthIndex) + 1};
    const std::chrono::sys_days firstOfMonth{std::chrono::year{fullYear} / month / 1};
    const auto dayCount = firstOfMonth.time_since_epoch().count() + (utc->tm_mday - 1);
    return static_cast<std::time_t>(dayCount) * 86400 + static_cast<std::time_t>(utc->tm_hour) * 3600 +
           static_cast<std::time_t>(utc->tm_min) * 60 + utc->tm_sec;
}

std::optional<int64_t> parseStartSeconds(const std::string& utcText) {
    std::tm tm{};
    const char* end = strptime(utcText.c_str(), "%Y-%m-%d %H:%M:%S", &tm);
    if (end == nullptr || *end != '\0') return std::nullopt;
    tm.tm_isdst = 0;
    return static_cast<int64_t>(my_timegm(&tm));
}

std::string formatStart(const int64_t startNanos) {
    // Floor division, so a time before the epoch still names the second it falls in.
    int64_t seconds = startNanos / rules::UndoBudget::kNanosPerSecond;
    if (startNanos % rules::UndoBudget::kNanosPerSecond < 0) --seconds;
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    const size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return std::string(text, n);
}

rules::UndoBudget::StoredStart readStoredStart(const std::string& utcText) {
    return {!utcText.empty(), parseStartSeconds(utcText)};
}

}  // namespace screen
