// Stats.cpp: the --stats line; percentiles by nearest rank; peak memory from the kernel's own account.
#include "platform/harness/Stats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform::harness {

double Stats::percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

double Stats::peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void Stats::addFrame(double ms) {
    // The first frame loads the first scene's files, so the slowest frame is taken after it.
    if (framesTimed_++ > 0) frameMax_ = std::max(frameMax_, ms);
}

std::string Stats::line(unsigned long frames) const {
    char buf[320];
    std::snprintf(buf, sizeof buf,
                  "stats frames=%lu update_p50_ms=%.3f update_p99_ms=%.3f draw_p50_ms=%.3f draw_p99_ms=%.3f "
                  "peak_rss_mb=%.1f frame_max_ms=%.3f draw_calls_p50=%.0f",
                  frames, update_.percentile(50), update_.percentile(99), draw_.percentile(50), draw_.percentile(99),
                  peakRssMb(), frameMax_, drawCalls_.percentile(50));
    return buf;
}

}  // namespace platform::harness
