// FrameShapesTest.cpp: the game at drawables of every shape and density, headless: tall phones
// draw exactly the layout of 540 x 960 in every view, near-square frames keep the HUD off the
// board, frames the bucket table does not name keep its proportions, and dense frames draw from
// sharper art.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/E2eSupport.h"
#include "support/ParamNames.h"

namespace {

namespace fs = std::filesystem;

std::string e2eScript(const std::string& name) {
    std::ifstream in(fs::path(VORLEN_SOURCE_DIR) / "tests" / "e2e" / (name + ".script"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every dump a script writes, by file name.
std::map<std::string, nlohmann::json> dumpsOf(const e2e::RunResult& run) {
    std::map<std::string, nlohmann::json> out;
    for (const auto& entry : fs::directory_iterator(run.dir)) {
        if (entry.path().extension() == ".json") out[entry.path().filename().string()] = e2e::readJson(entry.path());
    }
    return out;
}

// The NEW button's width as a share of the visible width, against its share at 540 x 960.
double newButtonShare(const nlohmann::json& d) {
    const auto buttons = e2e::nodesNamed(d, "newButton");
    if (buttons.empty()) return 0.0;
    const double width = buttons[0]["size"][0].get<double>() * buttons[0]["scale"][0].get<double>();
    return width / d["visible_size"][0].get<double>() / (44.0 / 360.0);
}

// The script with its taps (frame pixels of 540 x 960) moved to the same places of a frame
// `scale` times as large.
std::string scaledTaps(const std::string& script, double scale) {
    std::istringstream in(script);
    std::ostringstream out;
    for (std::string line; std::getline(in, line);) {
        double x = 0, y = 0;
        if (std::sscanf(line.c_str(), "tap %lf %lf", &x, &y) == 2) {
            out << "tap " << std::lround(x * scale) << " " << std::lround(y * scale) << "\n";
        } else {
            out << line << "\n";
        }
    }
    return out.str();
}

e2e::RunResult runAt(const std::string& size, const std::string& script) {
    return e2e::runScript(script, {"--host", "silent", "--seed", "3", "--size", size});
}

// --- tall phones: letterboxed to 9:16, so every view is the one proven at 540 x 960

struct TallCase {
    const char* size;
    double frameWidth;
};

class TallPhone : public ::testing::TestWithParam<TallCase> {};

TEST_P(TallPhone, DrawsEveryViewExactlyAsAt540x960) {
    for (const char* name : {"screen_game", "endgame_short_game", "views_help", "views_settings", "views_undo",
                             "views_scores", "screen_undo"}) {
        SCOPED_TRACE(name);
        const std::string script = e2eScript(name);
        const auto reference = runAt("540x960", script);
        const auto tall = runAt(GetParam().size, scaledTaps(script, GetParam().frameWidth / 540.0));
        ASSERT_EQ(reference.status, 0) << reference.err;
        ASSERT_EQ(tall.status, 0) << tall.err;
        const auto want = dumpsOf(reference), got = dumpsOf(tall);
        ASSERT_EQ(got.size(), want.size());
        for (const auto& [file, dump] : want) {
            SCOPED_TRACE(file);
            ASSERT_TRUE(got.contains(file));
            const nlohmann::json& d = got.at(file);
            // A 9:16 frame of the drawable's full width.
            const double fw = d["frame_size"][0], fh = d["frame_size"][1];
            EXPECT_EQ(fw * 16.0, std::round(fw * 16.0 / 9.0) * 9.0);
            EXPECT_EQ(fh, std::round(fw * 16.0 / 9.0));
            EXPECT_EQ(d["visible_size"], dump["visible_size"]);
            EXPECT_EQ(d["visible_origin"], dump["visible_origin"]);
            EXPECT_TRUE(d["scene"] == dump["scene"]) << "the scene differs from 540x960's";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Drawables, TallPhone,
                         ::testing::Values(TallCase{"1080x2400", 1080}, TallCase{"1170x2532", 1170},
                                           TallCase{"1440x3200", 1440}),
                         [](const auto& info) { return std::string(info.param.size); });

// --- near-square frames: the cells nearest the HUD's buttons play their dot

struct CornerCase {
    const char* size;
    int column, row;
};

class NearSquare : public ::testing::TestWithParam<CornerCase> {};

TEST_P(NearSquare, TheCellNearestTheHudPlaysItsDot) {
    const CornerCase c = GetParam();
    const auto run = runAt(c.size, "wait 4.5\ncell " + std::to_string(c.column) + " " + std::to_string(c.row) +
                                       "\nwait 0.5\ndump after.json\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto d = e2e::readJson(run.dir + "/after.json");
    EXPECT_EQ(e2e::nodesNamed(d, "bigDot").size(), 1u) << "the dot was not played";
    EXPECT_EQ(run.err.find("was touched"), std::string::npos) << run.err;
    EXPECT_GE(newButtonShare(d), 0.8);
    EXPECT_LE(newButtonShare(d), 1.25);
}

INSTANTIATE_TEST_SUITE_P(Frames, NearSquare,
                         ::testing::Values(CornerCase{"700x700", 0, 9}, CornerCase{"700x700", 9, 9},
                                           CornerCase{"700x700", 0, 0}, CornerCase{"700x700", 9, 0},
                                           CornerCase{"700x700", 1, 9}, CornerCase{"768x800", 0, 9},
                                           CornerCase{"768x800", 9, 0}, CornerCase{"600x700", 0, 9},
                                           CornerCase{"600x700", 9, 9}, CornerCase{"1000x1000", 0, 9},
                                           CornerCase{"1000x1000", 0, 0}, CornerCase{"1280x720", 0, 9},
                                           CornerCase{"1280x720", 9, 0}),
                         [](const auto& info) {
                             return std::string(info.param.size) + "_" + std::to_string(info.param.column) + "_" +
                                    std::to_string(info.param.row);
                         });

// --- proportions and art where the bucket table names no row

struct LookCase {
    const char* size;
    const char* resourceFolder;
    const char* artFolder;  // "" when the art is the bucket's own
};

class FrameLook : public ::testing::TestWithParam<LookCase> {};

TEST_P(FrameLook, KeepsTheHudShareAndDrawsFromArtSharpEnough) {
    const LookCase c = GetParam();
    const auto run = runAt(c.size, "wait 4.5\ndump look.json\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto d = e2e::readJson(run.dir + "/look.json");
    const double share = newButtonShare(d);
    std::cout << c.size << ": NEW share " << share << " of 540x960's, visible " << d["visible_size"] << "\n";
    EXPECT_GE(share, 0.8);
    EXPECT_LE(share, 1.25);
    EXPECT_EQ(d["resource_folder"], c.resourceFolder);
    if (*c.artFolder) {
        EXPECT_EQ(d.value("art_folder", ""), c.artFolder);
    } else {
        EXPECT_FALSE(d.contains("art_folder"));
    }
    // Sharper art is drawn at the layout's sizes: the board's dots keep their design size.
    const auto dots = e2e::nodesNamed(d, "gridDot");
    ASSERT_EQ(dots.size(), 100u);
    EXPECT_EQ(dots[0]["size"], nlohmann::json::array({34.0, 34.0}));
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameLook,
                         ::testing::Values(LookCase{"450x800", "hd", ""}, LookCase{"608x1080", "hd", ""},
                                           LookCase{"720x1280", "hd", "xxl"}, LookCase{"1080x1080", "hd", ""},
                                           LookCase{"1080x1920", "hd", "xxxl"}, LookCase{"1170x2532", "hd", "xxxl"},
                                           LookCase{"2160x3840", "hd", "xxxl"}, LookCase{"540x960", "hd", ""}),
                         [](const auto& info) { return std::string(info.param.size); });

}  // namespace
