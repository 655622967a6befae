// EngineWallClock.cpp: the engine's wall clock, the system clock unless a test replaced it.
#include <chrono>

#include "platform/core/Engine.h"

namespace platform {

int64_t Engine::wallClockNanos() const {
    if (wallClock_) return wallClock_();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace platform
