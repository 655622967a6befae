// FullGameTest.cpp: a whole game on the real binary, from launch to the end panel, through the
// window's pixels, checked by its dumps and screenshots on two screen buckets.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>

#include "support/E2eSupport.h"
#include "support/ParamNames.h"

namespace {

struct Bucket {
    const char* size;
    const char* folder;
    float ox, oy, w, h;  // visible origin and size
};

class FullGame : public ::testing::TestWithParam<Bucket> {};

std::string fullGameScript() {
    std::ostringstream s;
    // Splash 2 s, fade 1 s, intro 1.5 s: the board is there after 4.5 s.
    s << "wait 5.5\n"
      << "dump playing.json\n"
      << "screenshot playing.png\n";
    for (const auto& [c, r] : e2e::fullTour()) s << "cell " << c << " " << r << "\n";
    // The count-up (one a frame), the crown after the label's fade.
    s << "wait 4\n"
      << "dump end.json\n"
      << "screenshot end.png\n";
    return s.str();
}

const nlohmann::json* labelAt(const std::vector<nlohmann::json>& labels, float x, float y) {
    for (const auto& l : labels) {
        if (std::fabs(l["world"][0].get<float>() - x) < 0.5f && std::fabs(l["world"][1].get<float>() - y) < 0.5f) {
            return &l;
        }
    }
    return nullptr;
}

TEST_P(FullGame, FromLaunchToTheEndPanelOfAFullBoard) {
    const Bucket b = GetParam();
    const auto run = e2e::runScript(fullGameScript(), {"--size", b.size, "--seed", "7", "--host", "silent"});
    ASSERT_EQ(run.status, 0) << run.err;

    const auto playing = e2e::readJson(run.dir + "/playing.json");
    ASSERT_TRUE(playing.is_object());
    EXPECT_EQ(playing["resource_folder"], b.folder);
    EXPECT_NEAR(playing["visible_size"][0].get<float>(), b.w, 0.5f);
    EXPECT_NEAR(playing["visible_origin"][0].get<float>(), b.ox, 0.5f);
    // The HUD buttons where the layout puts them.
    const struct {
        const char* name;
        float x, y;
    } buttons[] = {{"newButton", b.ox + 40, b.oy + b.h - 60},
                   {"undoButton", b.ox + 100, b.oy + b.h - 60},
                   {"helpButton", b.ox + 30, b.oy + 40},
                   {"settingsButton", b.ox + 80, b.oy + 40}};
    for (const auto& expected : buttons) {
        const auto found = e2e::nodesNamed(playing, expected.name);
        ASSERT_EQ(found.size(), 1u) << expected.name;
        EXPECT_NEAR(found[0]["world"][0].get<float>(), expected.x, 0.5f) << expected.name;
        EXPECT_NEAR(found[0]["world"][1].get<float>(), expected.y, 0.5f) << expected.name;
        EXPECT_TRUE(found[0].contains("body")) << expected.name;
    }
    EXPECT_EQ(e2e::nodesNamed(playing, "gridDot").size(), 100u);

    const auto end = e2e::readJson(run.dir + "/end.json");
    ASSERT_EQ(e2e::nodesOfClass(end, "EndScene").size(), 1u);
    EXPECT_EQ(e2e::nodesNamed(end, "bigDot").size(), 99u);
    const auto texts = e2e::labelTexts(end);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "ROCKSTAR !"), texts.end());
    auto sprites = [&](const char* image) {
        return e2e::findNodes(end, [&](const nlohmann::json& n) { return n.value("image", "") == image; }).size();
    };
    EXPECT_EQ(sprites("stargold@2x.png"), 3u);
    EXPECT_EQ(sprites("megacrown@2x.png"), 1u);
    const auto numbers =
        e2e::findNodes(end, [](const nlohmann::json& n) { return n.value("font", "") == "numbers-export.fnt"; });
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0]["text"], "100");

    // The "LAST:" row now holds this game: score, separator and time at their fixed places.
    const auto labels = e2e::findNodes(end, [](const nlohmann::json& n) { return n.value("kind", "") == "Label"; });
    const float rowY = b.oy + 40 - 10 + b.oy;
    const auto* lastScore = labelAt(labels, b.ox + b.w - 116, rowY);
    const auto* lastTime = labelAt(labels, b.ox + b.w - 20, rowY);
    ASSERT_NE(lastScore, nullptr);
    ASSERT_NE(lastTime, nullptr);
    EXPECT_EQ((*lastScore)["text"], "100");
    EXPECT_TRUE(std::regex_match((*lastTime)["text"].get<std::string>(), std::regex(R"(\d\d:\d\d:\d\d)")));
    EXPECT_NE(labelAt(labels, b.ox + b.w - 156, b.oy + 40 + 20 + b.oy), nullptr) << "CURRENT: caption";

    // The screenshot shows the panel: its light grey at the panel's left edge, mid-height.
    platform::Image shot;
    ASSERT_TRUE(e2e::readPng(run.dir + "/end.png", shot));
    const auto frame = end["frame_size"];
    EXPECT_EQ(shot.width, frame[0].get<int>());
    EXPECT_EQ(shot.height, frame[1].get<int>());
    const int x = 2, y = shot.height / 2;
    const uint8_t* px = &shot.rgba[(static_cast<size_t>(y) * shot.width + x) * 4];
    EXPECT_NEAR(px[0], 239, 2);
    EXPECT_NEAR(px[1], 239, 2);
}

INSTANTIATE_TEST_SUITE_P(Buckets, FullGame,
                         ::testing::Values(Bucket{"540x960", "hd", 300, 0, 360, 640},
                                           Bucket{"768x1024", "xxl", 224, 0, 576, 768}),
                         [](const auto& info) { return testsupport::testName(info.param.size, info.param.folder); });

}  // namespace
