// LongRunMemoryTest.cpp: the real binary left running holds the same memory after a simulated day
// as after two simulated hours: nothing is kept per frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "ScratchDir.h"
#include "support/E2eSupport.h"

namespace {

// Under the address checker, freed memory waits in a quarantine that fills up to a cap over a
// long run: it would read as growth, so it is turned off.
std::vector<std::string> environment() {
#if defined(__SANITIZE_ADDRESS__)
    const char* inherited = std::getenv("ASAN_OPTIONS");
    return {"ASAN_OPTIONS=" + (inherited ? std::string(inherited) + ":" : std::string()) + "quarantine_size_mb=0"};
#else
    return {};
#endif
}

// A game begun, then left alone for this many frames of 1/60 s.
e2e::RunResult runLeftAlone(long frames) {
    const ScratchDir scratch("longrun");
    const std::string& dir = scratch.path();
    std::ofstream(dir + "/run.script") << "wait 5\ncell 4 4\nframes " << frames << "\n";
    return e2e::runCommand(
        {VORLEN_BINARY, "--headless", "--host", "silent", "--data-dir", dir + "/data", "--script", dir + "/run.script"},
        environment(), dir);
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
