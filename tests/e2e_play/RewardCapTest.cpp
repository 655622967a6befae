// RewardCapTest.cpp: the undo view's plus button on the real binary asks for rewarded
// advertisements only while the budget and the rewards already asked for stay within a full
// budget, and each request is answered once, whether the desktop host or a script delivers them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/E2eSupport.h"

namespace {

struct RewardCase {
    const char* name;
    const char* hostMode;
    int plusTaps;
    int scriptedRewards;  // delivered by the script once the taps are done
    int requests;         // "showAdReward" messages sent
    int budget;           // stored at the end
};

class RewardCap : public ::testing::TestWithParam<RewardCase> {};

// Four visits, three undos: the budget is empty and the undo button opens the offer.
std::string scriptFor(const RewardCase& c) {
    std::ostringstream s;
    s << "wait 6\ncell 0 0\ncell 3 0\ncell 6 0\ncell 9 0\n"
      << "button undoButton\nbutton undoButton\nbutton undoButton\nwait 1\n"
      << "button undoButton\nwait 1.5\n";
    // Two frames a tap: every tap lands before the desktop host's first answer, a second later.
    for (int i = 0; i < c.plusTaps; ++i) s << "button PlusButton\n";
    for (int i = 0; i < c.scriptedRewards; ++i) {
        s << R"(host {"calling_method_name":"rewardWasHanded","calling_method_params":{}})"
          << "\nwait 0.1\n";
    }
    s << "wait 2\n";
    return s.str();
}

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST_P(RewardCap, AsksWithinAFullBudgetAndCreditsEachRequestOnce) {
    const RewardCase& c = GetParam();
    const auto run = e2e::runScript(scriptFor(c), {"--host", c.hostMode, "--seed", "3"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(count(run.err, R"(host> {"calling_method_name":"showAdReward")"), c.requests) << run.err;
    const nlohmann::json stored = e2e::readJson(run.dir + "/data/settings.json");
    EXPECT_EQ(stored.value("undo", -1), c.budget);
    if (c.plusTaps > c.requests) {
        EXPECT_NE(run.err.find("fill the budget of 3; nothing asked for"), std::string::npos) << run.err;
    }
    if (c.scriptedRewards > c.requests) {
        EXPECT_NE(run.err.find("no rewarded advertisement was asked for"), std::string::npos) << run.err;
    }
}

INSTANTIATE_TEST_SUITE_P(Hosts, RewardCap,
                         ::testing::Values(RewardCase{"DesktopHostTwentyTaps", "auto", 20, 0, 3, 3},
                                           RewardCase{"DesktopHostOneTap", "auto", 1, 0, 1, 1},
                                           RewardCase{"ScriptedFiveTapsFiveRewards", "silent", 5, 5, 3, 3},
                                           RewardCase{"ScriptedRewardDeliveredTwice", "silent", 1, 2, 1, 1},
                                           RewardCase{"ScriptedRewardWithoutRequest", "silent", 0, 1, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
