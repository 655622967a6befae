// ReplayTest.cpp: a recorded game replayed from the scores view on the real binary: its rows with
// moves can be tapped, the replay draws the game move by move in the order played with the score
// counting, in the skin and colours it was played with, a tap on the board shows it whole, and the close button leaves
// the scores view.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "support/E2eSupport.h"

namespace {

// A game whose eighth move leaves no jump (the first game of tests/e2e/views_scores.script).
const std::vector<std::pair<int, int>> kGame = {{0, 0}, {3, 0}, {6, 0}, {4, 2}, {7, 2}, {7, 5}, {9, 3}, {9, 0}};

std::string replayScript() {
    std::ostringstream s;
    s << "wait 5.5\n";
    for (const auto& [c, r] : kGame) s << "cell " << c << " " << r << "\n";
    s << "wait 1\ndump played.json\nbutton newGame\nwait 2.5\nbutton scoreButton\nwait 0.5\ndump open.json\n"
      << "button replayRow\nwait 1.1\nscreenshot replay_mid.png\ndump mid.json\n"
      << "tap 270 600\nwait 0.5\nscreenshot replay_all.png\ndump all.json\n"
      << "button replayClose\nwait 0.3\ndump closed.json\n";
    return s.str();
}

// The nodes of that name inside the replay layer.
std::vector<nlohmann::json> inReplay(const nlohmann::json& dump, const char* name) {
    const auto replay = e2e::nodesOfClass(dump, "ReplayScene");
    if (replay.empty()) return {};
    return e2e::findNodes(replay[0], [&](const nlohmann::json& n) { return n.value("name", "") == name; });
}

std::string text(const nlohmann::json& dump, const char* name) {
    const auto found = e2e::nodesNamed(dump, name);
    return found.empty() ? "" : found[0].value("text", "");
}

struct Size {
    const char* size;
};

class Replay : public ::testing::TestWithParam<Size> {};

TEST_P(Replay, DrawsTheRecordedGameMoveByMoveAndWholeOnATap) {
    const auto run = e2e::runScript(replayScript(), {"--size", GetParam().size, "--host", "silent"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto open = e2e::readJson(run.dir + "/open.json");
    EXPECT_EQ(e2e::nodesNamed(open, "replayRow").size(), 2u) << "the best game and the latest";
    for (const auto& row : e2e::nodesNamed(open, "replayRow")) EXPECT_TRUE(row.contains("body"));
    EXPECT_TRUE(e2e::nodesOfClass(open, "ReplayScene").empty());

    const auto mid = e2e::readJson(run.dir + "/mid.json");
    ASSERT_EQ(e2e::nodesOfClass(mid, "ReplayScene").size(), 1u);
    const auto drawn = inReplay(mid, "bigDot");
    ASSERT_GE(drawn.size(), 3u) << "four moves a second";
    ASSERT_LE(drawn.size(), 5u);
    EXPECT_EQ(text(mid, "replayScore"), "SCORE " + std::to_string(drawn.size()));
    EXPECT_EQ(inReplay(mid, "gridDot").size(), 100u) << "the game board's own nodes";

    const auto all = e2e::readJson(run.dir + "/all.json");
    const auto items = inReplay(all, "bigDot");
    ASSERT_EQ(items.size(), kGame.size()) << "the move that ended the game too";
    EXPECT_EQ(text(all, "replayScore"), "SCORE 8");
    // The skin and colours the game was drawn with (the move that ended it was never drawn).
    const auto played = e2e::nodesNamed(e2e::readJson(run.dir + "/played.json"), "bigDot");
    ASSERT_EQ(played.size(), kGame.size() - 1);
    for (std::size_t i = 0; i < played.size(); ++i) {
        EXPECT_EQ(items[i]["colour"], played[i]["colour"]) << "move " << i + 1;
        EXPECT_EQ(items[i]["image"], played[i]["image"]) << "move " << i + 1;
    }
    // In the order played: each item stands one jump further, the first in the corner.
    const auto grid = inReplay(all, "gridDot");
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f;
    for (const auto& dot : grid) {
        minX = std::min(minX, dot["world"][0].get<float>());
        minY = std::min(minY, dot["world"][1].get<float>());
        maxX = std::max(maxX, dot["world"][0].get<float>());
    }
    const float pitch = (maxX - minX) / 9.f;
    for (std::size_t i = 0; i < kGame.size(); ++i) {
        EXPECT_NEAR(items[i]["world"][0].get<float>(), minX + pitch * kGame[i].first, 0.5f) << "move " << i + 1;
        EXPECT_NEAR(items[i]["world"][1].get<float>(), minY + pitch * kGame[i].second, 0.5f) << "move " << i + 1;
    }

    const auto closed = e2e::readJson(run.dir + "/closed.json");
    EXPECT_TRUE(e2e::nodesOfClass(closed, "ReplayScene").empty());
    EXPECT_EQ(e2e::nodesOfClass(closed, "ScoresView").size(), 1u) << "the scores view stays open";
}

INSTANTIATE_TEST_SUITE_P(Sizes, Replay, ::testing::Values(Size{"540x960"}, Size{"1536x2048"}), [](const auto& info) {
    std::string name = std::string("size_") + info.param.size;
    std::replace(name.begin(), name.end(), 'x', '_');
    return name;
});

}  // namespace
