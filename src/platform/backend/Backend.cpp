// Backend.cpp: the calendar clock every desktop-like platform shares.
#include "platform/backend/Backend.h"

#include <chrono>

namespace platform {

int64_t Backend::wallClockNanos() const {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace platform
