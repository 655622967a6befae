// StatsHistogram.cpp: log-linear buckets (exact low range, then a fixed share of each doubling).
#include "platform/harness/StatsHistogram.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace platform::harness {

namespace {
// Counts figures in buckets, so percentiles need no list of samples. add turns a figure into whole
// steps of unit_ and bucketOf picks its counter; percentile walks the counters upwards and stepsOf
// turns the bucket where it stops back into steps. bucketOf and stepsOf mirror each other and must
// change together.
constexpr unsigned kSubBits = 10;                     // 1024 buckets per doubling
constexpr uint64_t kExact = uint64_t{2} << kSubBits;  // 2048 steps kept one by one
constexpr unsigned kTopBit = 31;                      // the last doubling: [2^31, 2^32) steps
constexpr size_t kBuckets = kExact + (kTopBit - kSubBits) * (size_t{1} << kSubBits);
constexpr uint64_t kLargest = (uint64_t{1} << (kTopBit + 1)) - 1;
}  // namespace

StatsHistogram::StatsHistogram(double unit) : unit_(unit), counts_(kBuckets, 0) {}

size_t StatsHistogram::bucketOf(uint64_t steps) {
    if (steps < kExact) return static_cast<size_t>(steps);
    const unsigned bit = static_cast<unsigned>(std::bit_width(steps)) - 1;  // 11 .. 31
    const uint64_t sub = (steps >> (bit - kSubBits)) - (uint64_t{1} << kSubBits);
    // For 5000 steps bit is 12 and sub is 1250 - 1024 = 226, so the bucket is 2048 + 1024 + 226 =
    // 3298; stepsOf(3298) gives 5001.5, the middle of 5000 to 5003.
    return static_cast<size_t>(kExact + (bit - kSubBits - 1) * (uint64_t{1} << kSubBits) + sub);
}

double StatsHistogram::stepsOf(size_t bucket) {
    if (bucket < kExact) return static_cast<double>(bucket);
    const size_t above = bucket - kExact;
    const unsigned bit = static_cast<unsigned>(above >> kSubBits) + kSubBits + 1;
    const uint64_t sub = above & ((uint64_t{1} << kSubBits) - 1);
    const uint64_t width = uint64_t{1} << (bit - kSubBits);
    const uint64_t low = ((uint64_t{1} << kSubBits) + sub) * width;
    return static_cast<double>(low) + static_cast<double>(width - 1) / 2.0;
}

void StatsHistogram::add(double value) {
    const double steps = std::round(value / unit_);
    // The negated test sends NaN to 0 as well, and the upper limit comes before the cast, which is
    // undefined for a double out of range.
    const uint64_t whole = !(steps > 0)                             ? 0
                           : steps >= static_cast<double>(kLargest) ? kLargest
                                                                    : static_cast<uint64_t>(steps);
    ++counts_[bucketOf(whole)];
    ++total_;
}

double StatsHistogram::percentile(double p) const {
    if (total_ == 0) return 0.0;
    // With 10 figures, p = 95 gives ceil(9.5), rank 10; p = 0 is raised to rank 1, the smallest
    // figure.
    const auto rank =
        std::clamp<uint64_t>(static_cast<uint64_t>(std::ceil(p / 100.0 * static_cast<double>(total_))), 1, total_);
    uint64_t seen = 0;
    for (size_t bucket = 0; bucket < counts_.size(); ++bucket) {
        seen += counts_[bucket];
        if (seen >= rank) return stepsOf(bucket) * unit_;
    }
    return stepsOf(counts_.size() - 1) * unit_;
}

}  // namespace platform::harness
