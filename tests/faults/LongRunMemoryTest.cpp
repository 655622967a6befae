// LongRunMemoryTest.cpp: the real binary left running holds the same memory after a simulated day
// as after two simulated hours: nothing is kept per frame.
#include <gtest/gtest.h>

#include <string>

#include "ScratchDir.h"
#include "support/E2eSupport.h"

namespace {

// A game begun, then left alone for this many frames of 1/60 s.
e2e::RunResult runLeftAlone(long frames) {
    const ScratchDir scratch("longrun");
    return e2e::runScript("wait 5\ncell 4 4\nframes " + std::to_string(frames) + "\n", {"--host", "silent"},
                          scratch.path());
}

TEST(LongRunMemoryTest, PeakMemoryAfterADayIsThatAfterTwoHours) {
    constexpr long kTwoHours = 2L * 60 * 60 * 60, kDay = 24L * 60 * 60 * 60;
    const auto hours = runLeftAlone(kTwoHours);
    ASSERT_EQ(hours.status, 0) << hours.err;
    const auto day = runLeftAlone(kDay);
    ASSERT_EQ(day.status, 0) << day.err;
    ASSERT_GT(hours.peakRssKb, 0);
    // Kept per frame, even 16 bytes would come to 75 MB over the 22 hours between the two.
    EXPECT_LT(day.peakRssKb - hours.peakRssKb, 2048)
        << "two hours: " << hours.peakRssKb << " kB, a day: " << day.peakRssKb << " kB";
}

}  // namespace
