// MonkeyTest.cpp: the monkey player against the real game, checking the invariants after every step.
//
// Budget and seeds come from the environment:
//   VORLEN_MONKEY_STEPS=N      steps per seed (default 5000; four default seeds)
//   VORLEN_MONKEY_SEED=A[,B]   play only these seeds (the default seeds are skipped)
//   VORLEN_MONKEY_SIZE=WxH     the frame of the chosen seeds (default 540x960)
//   VORLEN_MONKEY_TRACE=1      print every step before it is played (for replaying a crash)
// A long run: VORLEN_MONKEY_STEPS=1000000 VORLEN_MONKEY_SEED=11 build/monkey_tests
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MonkeyChooser.h"
#include "MonkeyGame.h"
#include "MonkeyInvariants.h"
#include "MonkeyStep.h"
#include "screen/GUILayer.h"

namespace {

constexpr long kDefaultSteps = 5000;
// Steps shown in the failure message; the whole listing goes to a file.
constexpr size_t kShownSteps = 40;
// Steps remembered for the listing; a longer run keeps the most recent of them.
constexpr long kKeptSteps = 200000;

long stepBudget() {
    const char* text = std::getenv("VORLEN_MONKEY_STEPS");
    const long steps = text ? std::strtol(text, nullptr, 10) : 0;
    return steps > 0 ? steps : kDefaultSteps;
}

std::vector<uint32_t> chosenSeeds() {
    std::vector<uint32_t> seeds;
    const char* text = std::getenv("VORLEN_MONKEY_SEED");
    std::stringstream list(text ? text : "");
    for (std::string item; std::getline(list, item, ',');) {
        if (!item.empty()) seeds.push_back(static_cast<uint32_t>(std::strtoul(item.c_str(), nullptr, 10)));
    }
    return seeds;
}

platform::Size chosenFrame() {
    const char* text = std::getenv("VORLEN_MONKEY_SIZE");
    int w = 0, h = 0;
    if (text && std::sscanf(text, "%dx%d", &w, &h) == 2 && w > 0 && h > 0) {
        return {static_cast<float>(w), static_cast<float>(h)};
    }
    return monkey::MonkeyGame::kFrame;
}

bool tracing() {
    const char* text = std::getenv("VORLEN_MONKEY_TRACE");
    return text && *text && std::string(text) != "0";
}

// The steps kept, numbered from `first`, as a listing file in the working folder; its name.
std::string writeListing(uint32_t seed, long first, const std::vector<std::string>& steps) {
    const std::string name = "monkey-seed-" + std::to_string(seed) + ".steps";
    std::ofstream out(name);
    for (size_t i = 0; i < steps.size(); ++i) out << first + static_cast<long>(i) << ": " << steps[i] << "\n";
    return name;
}

// Plays `steps` steps of the seed; a failure names the seed, the step, what broke and how to replay.
void playSeed(uint32_t seed, long steps, platform::Size frame) {
    monkey::MonkeyGame game(seed, frame);
    monkey::MonkeyChooser chooser(seed);
    monkey::MonkeyInvariants invariants(game.dataFolder() + "vorlen.sqlite3");
    const bool trace = tracing();
    // Game overs seen, to show that the run reached the end panel and not only the first moves.
    long gameOvers = 0;
    bool over = false;
    std::vector<std::string> played;
    long firstKept = 0;
    played.reserve(static_cast<size_t>(std::min(steps, kKeptSteps)));
    for (long i = 0; i < steps; ++i) {
        const monkey::MonkeyStep step = chooser.next(game);
        std::string line = step.describe();
        if (trace) std::fprintf(stderr, "monkey seed %u step %ld: %s\n", seed, i, line.c_str());
        step.play(game);
        // Very long runs keep only the recent past in memory.
        if (static_cast<long>(played.size()) == kKeptSteps) {
            played.erase(played.begin(), played.begin() + kKeptSteps / 2);
            firstKept += kKeptSteps / 2;
        }
        played.push_back(std::move(line));
        const std::string problem = invariants.check(game);
        const bool nowOver = game.screen() && game.screen()->getEndPanel();
        gameOvers += nowOver && !over;
        over = nowOver;
        if (problem.empty()) continue;
        std::string recent;
        const size_t first = played.size() > kShownSteps ? played.size() - kShownSteps : 0;
        for (size_t k = first; k < played.size(); ++k) recent += "  " + played[k] + "\n";
        FAIL() << "monkey seed " << seed << " at " << frame.width << "x" << frame.height << ", after step " << i << ": "
               << problem << "\n"
               << "last steps:\n"
               << recent << "all steps: " << writeListing(seed, firstKept, played) << "\n"
               << "replay: VORLEN_MONKEY_SEED=" << seed << " VORLEN_MONKEY_SIZE=" << frame.width << "x" << frame.height
               << " VORLEN_MONKEY_STEPS=" << i + 1 << " VORLEN_MONKEY_TRACE=1 monkey_tests";
    }
    std::printf("monkey seed %u: %ld steps, %ld game overs, invariants held\n", seed, steps, gameOvers);
}

struct SeedAndFrame {
    uint32_t seed;
    platform::Size frame;
};

class MonkeyTest : public ::testing::TestWithParam<SeedAndFrame> {};

TEST_P(MonkeyTest, InvariantsHoldAfterEveryStep) {
    if (!chosenSeeds().empty()) GTEST_SKIP() << "VORLEN_MONKEY_SEED chooses the seeds";
    playSeed(GetParam().seed, stepBudget(), GetParam().frame);
}

// Portrait frames of three buckets, the largest among them, and the smallest reference frame.
INSTANTIATE_TEST_SUITE_P(DefaultSeeds, MonkeyTest,
                         ::testing::Values(SeedAndFrame{1, {540, 960}}, SeedAndFrame{2, {1536, 2048}},
                                           SeedAndFrame{3, {320, 480}}, SeedAndFrame{4, {768, 1024}}),
                         [](const auto& info) {
                             const auto& p = info.param;
                             return "seed" + std::to_string(p.seed) + "_" +
                                    std::to_string(static_cast<int>(p.frame.width)) + "x" +
                                    std::to_string(static_cast<int>(p.frame.height));
                         });

TEST(MonkeyChosenSeeds, InvariantsHoldAfterEveryStep) {
    const auto seeds = chosenSeeds();
    if (seeds.empty()) GTEST_SKIP() << "set VORLEN_MONKEY_SEED to play chosen seeds";
    for (const uint32_t seed : seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        playSeed(seed, stepBudget(), chosenFrame());
        if (HasFatalFailure()) return;
    }
}

}  // namespace
