// Stats.h: per-frame update (input included), draw and whole-frame times, draw calls, and the
// --stats line. The figures are kept in histograms of fixed size, so a run of any length (the
// page keeps them always) holds the same memory.
#pragma once

#include <string>
#include <vector>

#include "platform/harness/StatsHistogram.h"

namespace platform::harness {

class Stats {
public:
    void addUpdate(double ms) { update_.add(ms); }
    void addDraw(double ms, unsigned drawCalls) {
        draw_.add(ms);
        drawCalls_.add(drawCalls);
    }
    // Input, update and draw of one frame together.
    void addFrame(double ms);
    // "stats frames=N update_p50_ms=X update_p99_ms=X draw_p50_ms=X draw_p99_ms=X peak_rss_mb=X
    // frame_max_ms=X draw_calls_p50=N"
    std::string line(unsigned long frames) const;
    // Nearest-rank percentile of a whole sample (benchmarks that keep their own figures).
    static double percentile(std::vector<double> values, double p);
    static double peakRssMb();

private:
    StatsHistogram update_{0.001}, draw_{0.001}, drawCalls_{1.0};
    unsigned long framesTimed_ = 0;
    double frameMax_ = 0.0;
};

}  // namespace platform::harness
