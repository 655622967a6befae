// Stats.cpp: percentiles by nearest rank; peak memory from the kernel's own account.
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

std::string Stats::line(unsigned long frames) const {
    // The first frame loads the first scene's files, so the slowest frame is taken after it.
    const double frameMax = frame_.size() > 1 ? *std::max_element(frame_.begin() + 1, frame_.end()) : 0.0;
    char buf[320];
    std::snprintf(buf, sizeof buf,
                  "stats frames=%lu update_p50_ms=%.3f update_p99_ms=%.3f draw_p50_ms=%.3f draw_p99_ms=%.3f "
                  "peak_rss_mb=%.1f frame_max_ms=%.3f draw_calls_p50=%.0f",
                  frames, percentile(update_, 50), percentile(update_, 99), percentile(draw_, 50),
                  percentile(draw_, 99), peakRssMb(), frameMax, percentile(drawCalls_, 50));
    return buf;
}

}  // namespace platform::harness
