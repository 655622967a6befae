// RememberedWindowTest.cpp: a remembered window.json is checked as --size is: tiny and near-square
// windows still open with a frame of the frame rule, an oversized one is shrunk onto the screen;
// the minimum size reaches the manager; maximised and fullscreen survive F11 and a new launch;
// fullscreen keeps the window's proportions.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "support/E2eSupport.h"
#include "window/GameWindow.h"

namespace wintest {
namespace {

// The NEW button's width as a share of the visible width, against its share at 540 x 960 (44 / 360).
double newButtonShare(const nlohmann::json& d) {
    const auto buttons = e2e::nodesNamed(d, "newButton");
    // A dump without the button gives 0, which falls below every lower bound the tests set, so a
    // missing button fails the test rather than crashing it on buttons[0].
    if (buttons.empty()) return 0.0;
    const double width = buttons[0]["size"][0].get<double>() * buttons[0]["scale"][0].get<double>();
    // A button 44 wide in a visible width of 360 gives 1.0; the same button in a visible width of
    // 480 gives 0.75, already under the 0.8 the tests accept.
    return width / d["visible_size"][0].get<double>() / (44.0 / 360.0);
}

class RememberedWindow : public ::testing::Test {
protected:
    // Waits until the game's dump shows the frame fitted to the window as it is now.
    nlohmann::json settled(GameWindow& game, Box& client) {
        nlohmann::json d;
        // The box is read before the dump, so a resize landing between the two makes the fit
        // differ and the pair is taken again. On a match, `client` and the returned dump describe
        // the same window size, which the click arithmetic in clickCell depends on.
        waitUntil([&] {
            client = game.box();
            d = game.dump();
            return frameRectOf(d) == expectedFit(d["frame_size"][0], d["frame_size"][1], client.w, client.h);
        });
        return d;
    }

    // A click on the cell's dot visits it: nothing of the HUD lies over it.
    void clickCell(GameWindow& game, const Box& client, std::pair<int, int> cell) {
        const auto before = game.dump();
        const auto world = cellWorld(before, cell.first, cell.second);
        // A fatal assertion in this void helper leaves only the helper; the calling test runs on,
        // already marked as failed.
        ASSERT_TRUE(world);
        // Two conversions, both from the same dump: design units to frame pixels, then frame
        // pixels to root-window pixels through the client box.
        const auto [sx, sy] = frameToScreen(before, client, designToFrame(before, world->first, world->second));
        // Counted before the click and compared for growth, not for a fixed number, because a
        // continued game can already have dots on its board.
        const size_t dots = e2e::nodesNamed(before, "bigDot").size();
        ASSERT_TRUE(x_->click(sx, sy));
        EXPECT_TRUE(waitUntil([&] { return e2e::nodesNamed(game.dump(), "bigDot").size() > dots; }, 10.0))
            << "cell " << cell.first << "," << cell.second << " was not played";
        EXPECT_EQ(game.log().find("was touched"), std::string::npos) << game.log();
    }

    // Empty until a test picks its screen size with emplace. GameWindow keeps a reference to the
    // session, so the session has to exist before the game; as a fixture member it also outlives
    // the games, which are locals of the test body.
    std::optional<XSession> x_;
};

// One case: the screen to open and the window size written to window.json. The name also ends up
// in the temporary folder, the screenshot and the test's own name.
struct SavedRow {
    const char* name;
    int screenW, screenH;
    int savedW, savedH;
};

class RememberedShape : public RememberedWindow, public ::testing::WithParamInterface<SavedRow> {};

TEST_P(RememberedShape, OpensOnTheScreenWithAFrameOfTheRuleAndTheCornerCellsPlay) {
    const SavedRow row = GetParam();
    x_.emplace(row.screenW, row.screenH);
    const std::string dir = e2e::makeTempDir(std::string("remembered-") + row.name);
    const std::string data = dir + "/data";
    std::filesystem::create_directories(data);
    // Written before the game is constructed, since the constructor launches the process and the
    // size has to be there for that launch.
    std::ofstream(data + "/window.json") << "{\"x\": 20, \"y\": 20, \"width\": " << row.savedW
                                         << ", \"height\": " << row.savedH << ", \"maximised\": false}";
    GameWindow game(*x_, dir, data, {"--seed", "7", "--host", "silent"});
    game.send("wait 4.5");
    Box client;
    const auto d = settled(game, client);
    const double fw = d["frame_size"][0], fh = d["frame_size"][1];
    std::cout << row.name << ": window " << client.w << "x" << client.h << " at " << client.x << "," << client.y
              << ", frame " << fw << "x" << fh << ", NEW share " << newButtonShare(d) << "\n";
    std::cout << "screenshot: " << savePicture(x_->grab(client), std::string("remembered-") + row.name) << "\n";
    // Never below the smallest frame, and its shape between 9:16 and 3:4.
    EXPECT_GE(fw, 320.0);
    EXPECT_GE(fh, 480.0);
    // The narrow limit, 9:16, with one pixel of width as slack for rounding: 405x720 gives 6480 on
    // both sides before the extra 16.
    EXPECT_LE(fh * 9.0, fw * 16.0 + 16.0);
    // The wide limit, 3:4, again with one pixel of width to spare: 576x768 gives 2304 on both
    // sides before the extra 4.
    EXPECT_LE(fw * 4.0, fh * 3.0 + 4.0);
    // Wholly on the screen, title bar included.
    EXPECT_GT(client.y, 0);
    EXPECT_GE(client.x, 0);
    EXPECT_LE(client.x + client.w, row.screenW);
    EXPECT_LE(client.y + client.h, row.screenH);
    // Only the 3000x2000 row gets here. Its shape is 1.5, so a window shrunk to a height of 600
    // may be about 894 to 906 wide.
    if (row.savedW > row.screenW) {
        // Shrunk, keeping its shape.
        EXPECT_NEAR(static_cast<double>(client.w) / client.h, static_cast<double>(row.savedW) / row.savedH, 0.01);
    }
    EXPECT_GE(newButtonShare(d), 0.8);
    EXPECT_LE(newButtonShare(d), 1.25);
    // The corner cell under the NEW button's corner of the frame.
    clickCell(game, client, {0, 9});
    EXPECT_EQ(game.quit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, RememberedShape,
                         ::testing::Values(SavedRow{"tiny", 1366, 768, 360, 200},
                                           SavedRow{"near-square", 1366, 768, 700, 700},
                                           SavedRow{"oversized", 1366, 768, 3000, 2000}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // GoogleTest takes only letters, digits and underscores in a
                             // parameter name, so "near-square" becomes "nearsquare".
                             std::erase(name, '-');
                             return name;
                         });

TEST_F(RememberedWindow, TheManagerKnowsTheSmallestSizeAndKeepsTheWindowAboveIt) {
    x_.emplace(1366, 768);
    const std::string dir = e2e::makeTempDir("minimum");
    GameWindow game(*x_, dir, dir + "/data", {"--seed", "7", "--host", "silent"});
    const auto minimum = x_->minimumSize(game.window());
    ASSERT_TRUE(minimum) << "no minimum size in WM_NORMAL_HINTS";
    EXPECT_EQ(*minimum, std::make_pair(320, 480));
    ASSERT_TRUE(x_->tool({"xdotool", "windowsize", std::to_string(game.window()), "10", "10"}));
    game.send("frames 10");
    // The dump is written after the lines sent before it have run, so it holds the test until the
    // ten frames have passed and the box read next is the outcome of the resize request.
    game.dump();
    const Box client = game.box();
    EXPECT_GE(client.w, 320);
    EXPECT_GE(client.h, 480);
    EXPECT_EQ(game.quit(), 0);
    const auto saved = e2e::readJson(dir + "/data/window.json");
    EXPECT_GE(saved["width"].get<int>(), 320);
    EXPECT_GE(saved["height"].get<int>(), 480);
}

// Three launches share one data folder, each starting from the state the one before left:
// maximised, then maximised again and put into fullscreen, then fullscreen. The order matters, for
// the window as well as for the game being played.
TEST_F(RememberedWindow, MaximisedAndFullscreenSurviveF11AndTheNextLaunch) {
    x_.emplace(1366, 768);
    const std::string dir = e2e::makeTempDir("states");
    const std::string data = dir + "/data";
    Box maximised;
    {
        GameWindow game(*x_, e2e::makeTempDir("states-1"), data, {"--seed", "7", "--host", "silent"});
        const std::string win = std::to_string(game.window());
        game.send("wait 4.5");
        ASSERT_TRUE(x_->tool({"wmctrl", "-i", "-r", win, "-b", "add,maximized_vert,maximized_horz"}));
        ASSERT_TRUE(waitUntil([&] { return game.box().w > 1000; })) << "not maximised";
        Box client;
        settled(game, client);
        maximised = client;
        for (int press = 0; press < 2; ++press) {
            ASSERT_TRUE(x_->tool({"xdotool", "key", "--window", win, "F11"}));
            // The first F11 must fill the 768-pixel screen height; the second must return to the
            // client height measured while maximised.
            const int want = press == 0 ? 768 : maximised.h;
            ASSERT_TRUE(waitUntil([&] { return game.box().h == want; }, 10.0)) << "press " << press;
        }
        settled(game, client);
        EXPECT_EQ(client.w, maximised.w) << "leaving fullscreen lost the maximised window";
        EXPECT_EQ(client.h, maximised.h);
        clickCell(game, client, {0, 9});
        EXPECT_EQ(game.quit(), 0);
    }
    EXPECT_EQ(e2e::readJson(data + "/window.json")["maximised"], true);
    {
        GameWindow game(*x_, e2e::makeTempDir("states-2"), data, {"--seed", "7", "--host", "silent"});
        game.send("wait 4.5");
        Box client;
        ASSERT_TRUE(waitUntil([&] { return game.box().w == maximised.w && game.box().h == maximised.h; }, 10.0))
            << "the next launch is not maximised: " << game.box().w << "x" << game.box().h;
        settled(game, client);
        ASSERT_TRUE(x_->tool({"xdotool", "key", "--window", std::to_string(game.window()), "F11"}));
        ASSERT_TRUE(waitUntil([&] { return game.box().h == 768; }, 10.0));
        EXPECT_EQ(game.quit(), 0);
    }
    // Read after quit has waited for the process to end. Both flags must be true: going fullscreen
    // is stored beside the maximised state and does not replace it.
    const auto saved = e2e::readJson(data + "/window.json");
    EXPECT_EQ(saved["fullscreen"], true);
    EXPECT_EQ(saved["maximised"], true);
    {
        GameWindow game(*x_, e2e::makeTempDir("states-3"), data, {"--seed", "7", "--host", "silent"});
        game.send("wait 4.5");
        Box client;
        ASSERT_TRUE(waitUntil([&] { return game.box().w == 1366 && game.box().h == 768; }, 10.0))
            << "the next launch is not fullscreen: " << game.box().w << "x" << game.box().h;
        const auto d = settled(game, client);
        // The screen is wider than 3:4, so height decides: 768 * 3 / 4 = 576.
        EXPECT_EQ(d["frame_size"], nlohmann::json::array({576.0, 768.0}));
        // The first launch's game goes on: (3, 9), under the HUD's top row, is one jump from its (0, 9).
        clickCell(game, client, {3, 9});
        EXPECT_EQ(game.quit(), 0);
    }
}

// Fullscreen on a full-HD screen keeps the proportions of the window on the same screen.
TEST_F(RememberedWindow, FullscreenOnFullHdKeepsTheWindowedProportions) {
    x_.emplace(1920, 1080);
    const std::string dir = e2e::makeTempDir("fullhd");
    double windowed = 0.0;
    {
        GameWindow game(*x_, e2e::makeTempDir("fullhd-window"), dir + "/windowed", {"--seed", "7", "--host", "silent"});
        game.send("wait 4.5");
        Box client;
        windowed = newButtonShare(settled(game, client));
        EXPECT_EQ(game.quit(), 0);
    }
    // A data folder of its own keeps anything the windowed launch saved out of this one, so the
    // two shares differ only through the window mode.
    GameWindow game(*x_, e2e::makeTempDir("fullhd-full"), dir + "/fullscreen",
                    {"--fullscreen", "--seed", "7", "--host", "silent"});
    game.send("wait 4.5");
    Box client;
    const auto d = settled(game, client);
    const double fullscreen = newButtonShare(d);
    std::cout << "NEW share, window " << windowed << ", fullscreen " << fullscreen << "\n";
    std::cout << "screenshot: " << savePicture(x_->grab(client), "fullscreen-1920x1080-proportions") << "\n";
    // Stops before the divisions below if the windowed dump had no button and its share is 0.
    ASSERT_GT(windowed, 0.0);
    // The bounds are reciprocal (1 / 1.25 = 0.8), so the button may grow or shrink by the same
    // factor.
    EXPECT_GE(fullscreen / windowed, 0.8);
    EXPECT_LE(fullscreen / windowed, 1.25);
    clickCell(game, client, {0, 9});
    EXPECT_EQ(game.quit(), 0);
}

}  // namespace
}  // namespace wintest
