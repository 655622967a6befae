// Elapsed.h: when time summed over frames counts as having reached a span.
#pragma once

namespace platform {

// Spans and frame times arrive as floats rounded either way (60 frames of 1/60 s may sum to a
// hair under 1 s); within a millionth of the span it counts as reached.
inline bool hasElapsed(double elapsed, double span) {
    return elapsed >= span * (1.0 - 1e-6);
}

}  // namespace platform
