// StatsHistogram.h: counts of a run's per-frame figures in memory fixed at construction, however
// long the run: whole steps of a unit up to 2048 of them, then 1024 buckets per doubling, so a
// percentile is exact to the unit below 2048 units and within 0.05 % above.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::harness {

class StatsHistogram {
public:
    // `unit`: the finest step kept (0.001 for milliseconds to the microsecond, 1 for counts).
    explicit StatsHistogram(double unit);
    // Negative figures count as 0; figures beyond 2^32 units count as the largest bucket.
    void add(double value);
    // Nearest rank, as a sorted list of every figure would give it (to the bucket); 0 when empty.
    double percentile(double p) const;
    uint64_t count() const { return total_; }

private:
    static size_t bucketOf(uint64_t steps);
    // The steps a bucket stands for: its one value below 2048, else the middle of its range.
    static double stepsOf(size_t bucket);

    double unit_;
    std::vector<uint64_t> counts_;
    uint64_t total_ = 0;
};

}  // namespace platform::harness
