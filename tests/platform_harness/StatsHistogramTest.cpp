// StatsHistogramTest.cpp: the fixed-size histograms of the --stats line give the percentiles a
// sorted list of every figure would give (exact to the unit below 2048 units, within 0.05 % above),
// and the slowest frame exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/harness/Stats.h"
#include "platform/harness/StatsHistogram.h"

namespace {

using platform::harness::Stats;
using platform::harness::StatsHistogram;

struct Sample {
    const char* name;
    double unit;
    std::function<std::vector<double>()> figures;
};

std::vector<double> drawn(size_t count, const std::function<double(std::mt19937&)>& one) {
    std::mt19937 random(20270101);
    std::vector<double> out(count);
    for (double& v : out) v = one(random);
    return out;
}

class StatsHistogramSample : public ::testing::TestWithParam<Sample> {};

TEST_P(StatsHistogramSample, PercentilesMatchTheSortedFigures) {
    const std::vector<double> figures = GetParam().figures();
    StatsHistogram histogram(GetParam().unit);
    for (double v : figures) histogram.add(v);
    EXPECT_EQ(histogram.count(), figures.size());
    for (double p : {1.0, 50.0, 90.0, 99.0, 99.9, 100.0}) {
        // What is kept is each figure rounded to the unit.
        std::vector<double> rounded;
        for (double v : figures) rounded.push_back(std::round(v / GetParam().unit) * GetParam().unit);
        const double exact = Stats::percentile(rounded, p);
        const double tolerance = exact < 2048 * GetParam().unit ? 1e-9 : exact * 0.0005;
        EXPECT_NEAR(histogram.percentile(p), exact, tolerance) << "p" << p;
    }
}

INSTANTIATE_TEST_SUITE_P(Figures, StatsHistogramSample,
                         ::testing::Values(
                             // Update times of an idle screen: a few microseconds, now and then a slow one.
                             Sample{"UpdateMilliseconds", 0.001,
                                    [] {
                                        return drawn(200'000, [](std::mt19937& r) {
                                            return r() % 50 == 0 ? 5.0 + (r() % 40'000) / 1000.0
                                                                 : (1 + r() % 30) / 1000.0;
                                        });
                                    }},
                             // Draw times spread over two orders of magnitude, most above the exact range.
                             Sample{"DrawMilliseconds", 0.001,
                                    [] {
                                        return drawn(100'000, [](std::mt19937& r) {
                                            return std::exp(std::uniform_real_distribution(0.0, 4.0)(r));
                                        });
                                    }},
                             Sample{"OneFigure", 0.001, [] { return std::vector<double>(1000, 3.17); }},
                             Sample{"DrawCalls", 1.0,
                                    [] { return drawn(50'000, [](std::mt19937& r) { return double(r() % 6000); }); }},
                             Sample{"Single", 1.0, [] { return std::vector<double>{15}; }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StatsHistogramTest, OutOfRangeFiguresLandInTheEndBuckets) {
    StatsHistogram histogram(0.001);
    EXPECT_EQ(histogram.percentile(50), 0.0) << "an empty histogram";
    histogram.add(-4.0);
    histogram.add(std::numeric_limits<double>::quiet_NaN());
    histogram.add(1e12);
    histogram.add(std::numeric_limits<double>::infinity());
    EXPECT_EQ(histogram.count(), 4u);
    EXPECT_EQ(histogram.percentile(50), 0.0);
    // The largest bucket stands for just under 2^32 units: 71 minutes in milliseconds.
    EXPECT_NEAR(histogram.percentile(100), 4294967.295, 4294967.295 * 0.0005);
}

TEST(StatsHistogramTest, TheSlowestFrameIsExactAndTakenAfterTheFirst) {
    Stats stats;
    for (double ms : {250.0, 3.25, 17.125, 4.5}) stats.addFrame(ms);
    const std::string line = stats.line(4);
    EXPECT_NE(line.find(" frame_max_ms=17.125 "), std::string::npos) << line;
    EXPECT_EQ(line.rfind("stats frames=4 update_p50_ms=0.000 ", 0), 0u) << line;
}

}  // namespace
