// Stats.h: per-frame update (input included), draw and whole-frame times, draw calls, and the
// --stats line.
#pragma once

#include <string>
#include <vector>

namespace platform::harness {

class Stats {
public:
    void addUpdate(double ms) { update_.push_back(ms); }
    void addDraw(double ms, unsigned drawCalls) {
        draw_.push_back(ms);
        drawCalls_.push_back(drawCalls);
    }
    // Input, update and draw of one frame together.
    void addFrame(double ms) { frame_.push_back(ms); }
    // "stats frames=N update_p50_ms=X update_p99_ms=X draw_p50_ms=X draw_p99_ms=X peak_rss_mb=X
    // frame_max_ms=X draw_calls_p50=N"
    std::string line(unsigned long frames) const;
    static double percentile(std::vector<double> values, double p);
    static double peakRssMb();

private:
    std::vector<double> update_, draw_, frame_, drawCalls_;
};

}  // namespace platform::harness
