// ScoresScriptTest.cpp: the scores play script on the real binary: after three games of 8, 100 and
// 85 the SCORE button shows them, Escape closes the page, R opens it again, on a phone and a tablet.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "support/E2eSupport.h"

namespace {

// The path is joined from adjacent string literals, so VORLEN_SOURCE_DIR has to be defined as a
// quoted string.
std::string scoresScript() {
    std::ifstream in(VORLEN_SOURCE_DIR "/tests/e2e/views_scores.script");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keeps the order in which the nodes are found. A node without text adds an empty string, so it
// still shows up as a difference in the comparisons.
std::vector<std::string> textsNamed(const nlohmann::json& dump, const std::string& name) {
    std::vector<std::string> texts;
    for (const auto& node : e2e::nodesNamed(dump, name)) texts.push_back(node.value("text", ""));
    return texts;
}

class ScoresScript : public ::testing::TestWithParam<const char*> {};

TEST_P(ScoresScript, ShowsTheThreeGamesAndClosesByEscape) {
    const auto run = e2e::runScript(scoresScript(), {"--size", GetParam(), "--host", "silent", "--seed", "3"});
    ASSERT_EQ(run.status, 0) << run.err;

    const auto open = e2e::readJson(run.dir + "/views_scores_open.json");
    ASSERT_EQ(e2e::nodesOfClass(open, "ScoresView").size(), 1u);
    EXPECT_EQ(textsNamed(open, "gameCount"), std::vector<std::string>{"3 GAMES RECORDED"});
    const auto best = textsNamed(open, "bestLine");
    ASSERT_EQ(best.size(), 1u);
    // rfind with position 0 tests for a prefix. The rest of the time is left open, since it
    // depends on how long the game took.
    EXPECT_EQ(best[0].rfind("BEST: 100 IN 00:", 0), 0u) << best[0];
    // Rows run from the newest game to the oldest: games of 8, 100 and 85 are listed as 85, 100,
    // 8, and the ratings below follow the same order.
    EXPECT_EQ(textsNamed(open, "rowScore"), (std::vector<std::string>{"85", "100", "8"}));
    EXPECT_EQ(textsNamed(open, "rowRating"),
              (std::vector<std::string>{"AWESOME !", "ROCKSTAR !", "THIS LOOKS HARD !"}));
    EXPECT_EQ(textsNamed(open, "starCount"), std::vector<std::string>{"4"});
    EXPECT_EQ(textsNamed(open, "crownCount"), std::vector<std::string>{"1"});
    const auto bars = e2e::nodesNamed(open, "scoreBar");
    // Must be an ASSERT, because bars[1] is read below; index 1 is the 100 game, the middle row.
    ASSERT_EQ(bars.size(), 3u);

    // The full board's bar is drawn in its colour: sample the middle of it in the screenshot.
    platform::Image shot;
    ASSERT_TRUE(e2e::readPng(run.dir + "/views_scores_open.png", shot));
    // Screenshot pixels per world unit. A 540 pixel frame that shows 360 units gives 1.5.
    const float scale = open["frame_size"][0].get<float>() / open["visible_size"][0].get<float>();
    const float pageScale = e2e::nodesNamed(open, "scoresPage").at(0)["scale"][0].get<float>();
    const auto& bar = bars[1];
    // The bar's world position is its lower left corner, and its size is in the page's own units.
    // Half the size times the page's scale therefore leads to the middle of the bar.
    const float wx = bar["world"][0].get<float>() + bar["size"][0].get<float>() * pageScale / 2;
    const float wy = bar["world"][1].get<float>() + bar["size"][1].get<float>() * pageScale / 2;
    const int px = static_cast<int>((wx - open["visible_origin"][0].get<float>()) * scale);
    // World y grows upwards and image rows grow downwards, so the row is flipped. With a height of
    // 960, a point 100 units above the visible origin at scale 1.5 lies 150 pixels up, in row 809.
    const int py = shot.height - 1 - static_cast<int>((wy - open["visible_origin"][1].get<float>()) * scale);
    // Pixels are stored row by row with four bytes each. The cast makes the offset a size_t
    // calculation from the first multiplication on.
    const uint8_t* pixel = &shot.rgba[(static_cast<size_t>(py) * shot.width + px) * 4];
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(pixel[c], bar["colour"][c].get<int>(), 2) << "channel " << c;

    const auto touched = e2e::readJson(run.dir + "/views_scores_touched.json");
    EXPECT_EQ(e2e::nodesOfClass(touched, "ScoresView").size(), 1u) << "touches off the close button keep it open";
    // The remaining dumps follow the script's steps: closed, opened again by key, then closed with
    // the button. The view must be gone from the scene when closed, not merely hidden.
    EXPECT_EQ(e2e::nodesOfClass(e2e::readJson(run.dir + "/views_scores_closed.json"), "ScoresView").size(), 0u);
    EXPECT_EQ(e2e::nodesOfClass(e2e::readJson(run.dir + "/views_scores_key_open.json"), "ScoresView").size(), 1u);
    EXPECT_EQ(e2e::nodesOfClass(e2e::readJson(run.dir + "/views_scores_button_closed.json"), "ScoresView").size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Frames, ScoresScript, ::testing::Values("540x960", "1536x2048"), [](const auto& info) {
    std::string name = info.param;
    // Turns 540x960 into 540_960; GoogleTest accepts letters, digits and underscores in these
    // names.
    std::replace(name.begin(), name.end(), 'x', '_');
    return name;
});

}  // namespace
