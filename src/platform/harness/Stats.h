// Stats.h: per-frame update and draw times, and the --stats line.
#pragma once

#include <string>
#include <vector>

namespace platform::harness {

class Stats {
public:
    void addUpdate(double ms) { update_.push_back(ms); }
    void addDraw(double ms) { draw_.push_back(ms); }
    // "stats frames=N update_p50_ms=X update_p99_ms=X draw_p50_ms=X draw_p99_ms=X peak_rss_mb=X"
    std::string line(unsigned long frames) const;
    static double percentile(std::vector<double> values, double p);
    static double peakRssMb();

private:
    std::vector<double> update_, draw_;
};

}  // namespace platform::harness
