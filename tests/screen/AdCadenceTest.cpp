// AdCadenceTest.cpp: which new games ask the host for an advertisement and which for a rating prompt.
#include <set>

#include "ScreenTest.h"
#include "persistence/Settings.h"
#include "support/ParamNames.h"

namespace {

// Plays a run of new games and checks the request each one sends to the host. Creating the screen
// makes game 1, and each tap on the new game button makes the next, so the nth request belongs to
// game n. An advertisement takes the place of the rating prompt in every fourth game, or every
// eighth when ads are reduced.
struct CadenceCase {
    bool reduceAds;
    int games;
    std::set<int> adGames;  // counted from 1, the game made when the screen is created
};

class AdCadenceTest : public ScreenTestWithParam<CadenceCase> {};

TEST_P(AdCadenceTest, EveryNewGameSendsOneRequest) {
    // Set before the screen appears, because creating it already makes the first game.
    settings()->setReduceAds(GetParam().reduceAds);
    showGame();
    for (int game = 2; game <= GetParam().games; ++game) tapButton("newButton");
    const auto sent = host.names({"showAdDefaultZone", "sendSignificantEvent"});
    // Fatal, so that the indexing below stays within the list.
    ASSERT_EQ(static_cast<int>(sent.size()), GetParam().games);
    for (int game = 1; game <= GetParam().games; ++game) {
        const bool ad = GetParam().adGames.count(game) != 0;
        EXPECT_EQ(sent[game - 1], ad ? "showAdDefaultZone" : "sendSignificantEvent") << "game " << game;
    }
}

INSTANTIATE_TEST_SUITE_P(Cadence, AdCadenceTest,
                         ::testing::Values(CadenceCase{false, 12, {4, 8, 12}}, CadenceCase{true, 16, {8, 16}}),
                         [](const auto& info) {
                             return testsupport::testName(info.param.reduceAds ? "fewer_ads" : "standard_ads");
                         });

TEST_F(ScreenTest, RequestsCarryTheirBooleanParameter) {
    showGame();
    for (int game = 2; game <= 4; ++game) tapButton("newButton");
    ASSERT_GE(host.messages.size(), 4u);
    const nlohmann::json rating = {{"calling_method_name", "sendSignificantEvent"},
                                   {"calling_method_params", {{"donothing", true}}}};
    const nlohmann::json ad = {{"calling_method_name", "showAdDefaultZone"},
                               {"calling_method_params", {{"isRewardAd", false}}}};
    // Game 1 must send the very first message and game 4 the last, so other traffic before or
    // after them fails too.
    EXPECT_EQ(host.messages.front(), rating);
    EXPECT_EQ(host.messages.back(), ad);
}

}  // namespace
