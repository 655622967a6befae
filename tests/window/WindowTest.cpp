// WindowTest.cpp: the game in a real window under a window manager, played with the mouse: the
// frame fitted and centred whatever the window's shape, clicks mapped through the fit, the bars
// dead, the default window for the screen, the window remembered, focus clicks, first frames.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/E2eSupport.h"
#include "support/GamePaths.h"
#include "window/GameWindow.h"

namespace wintest {
namespace {

constexpr uint8_t kBar = 247;  // the game's background colour

size_t count(const nlohmann::json& dump, const char* name) {
    return e2e::nodesNamed(dump, name).size();
}

bool visited(const nlohmann::json& dump, std::pair<double, double> world) {
    for (const auto& dot : e2e::nodesNamed(dump, "bigDot")) {
        if (std::fabs(dot["world"][0].get<double>() - world.first) < 0.5 &&
            std::fabs(dot["world"][1].get<double>() - world.second) < 0.5) {
            return true;
        }
    }
    return false;
}

const uint8_t* pixel(const platform::Image& image, int x, int y) {
    return &image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
}

int difference(const uint8_t* a, const uint8_t* b) {
    return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

class WindowTest : public ::testing::Test {
protected:
    std::string folder(const std::string& tag) {
        const std::string dir = e2e::makeTempDir("window-" + tag);
        return dir;
    }

    // Waits until the game's dump says the frame sits where the fit of the client area puts it.
    nlohmann::json settledDump(GameWindow& game, Box& client) {
        nlohmann::json d;
        FrameRect expected;
        const bool settled = waitUntil([&] {
            client = game.box();
            d = game.dump();
            expected = expectedFit(d["frame_size"][0], d["frame_size"][1], client.w, client.h);
            return frameRectOf(d) == expected;
        });
        EXPECT_TRUE(settled) << "frame_rect " << d["frame_rect"].dump() << " in a " << client.w << "x" << client.h
                             << " window; expected " << expected.x << "," << expected.y << " " << expected.w << "x"
                             << expected.h;
        return d;
    }

    // A click where the cell is shown visits it.
    void clickCellAndSeeItVisited(GameWindow& game, const Box& client, const nlohmann::json& before,
                                  std::pair<int, int> cell) {
        const auto world = cellWorld(before, cell.first, cell.second);
        ASSERT_TRUE(world) << "no board in the dump";
        const auto [sx, sy] = frameToScreen(before, client, designToFrame(before, world->first, world->second));
        const size_t dots = count(before, "bigDot");
        ASSERT_TRUE(x_->click(sx, sy));
        nlohmann::json after;
        const bool seen = waitUntil([&] {
            after = game.dump();
            return count(after, "bigDot") > dots;
        });
        ASSERT_TRUE(seen) << "the click at " << sx << "," << sy << " did not visit cell " << cell.first << ","
                          << cell.second;
        EXPECT_TRUE(visited(after, *world)) << "cell " << cell.first << "," << cell.second;
        EXPECT_EQ(count(after, "bigDot"), dots + 1);
    }

    // A click on a bar reaches nothing, not even the cell a frame pixel of the same numbers holds.
    void clickBarAndSeeNothing(GameWindow& game, const Box& client, const nlohmann::json& before,
                               std::pair<int, int> nextCell) {
        const FrameRect r = frameRectOf(before);
        const auto world = cellWorld(before, nextCell.first, nextCell.second);
        ASSERT_TRUE(world);
        const auto f = designToFrame(before, world->first, world->second);
        int bx = 0, by = 0;
        if (r.x > 2) {  // pillarbox: the left bar, at the cell's height
            bx = f.first < r.x ? static_cast<int>(f.first) : r.x / 2;
            by = frameToScreen(before, client, f).second - client.y;
        } else if (r.y > 2) {  // letterbox: the top bar, at the cell's column
            bx = frameToScreen(before, client, f).first - client.x;
            by = f.second < r.y ? static_cast<int>(f.second) : r.y / 2;
        } else {
            return;  // no bars
        }
        const size_t dots = count(before, "bigDot");
        ASSERT_TRUE(x_->click(client.x + bx, client.y + by));
        game.send("frames 10");
        const auto after = game.dump();
        EXPECT_EQ(count(after, "bigDot"), dots) << "a click on the bar at " << bx << "," << by << " did something";
    }

    // The screen shows the whole frame inside the fit and the game's colour on the bars. The picture
    // may lag the window by a frame or two: it is looked at until it matches, or time runs out.
    void checkScreenShowsTheWholeFrame(GameWindow& game, const Box& client, const nlohmann::json& d,
                                       const std::string& name) {
        const FrameRect r = frameRectOf(d);
        platform::Image shown;
        int barPixels = 0, wrongBar = 0, samples = 0, off = 0;
        waitUntil(
            [&] {
                shown = x_->grab(client);
                const platform::Image frame = game.frameShot();
                if (shown.width == 0 || frame.width == 0) return false;
                barPixels = wrongBar = samples = off = 0;
                for (int y = 0; y < shown.height; y += 3) {
                    for (int x = 0; x < shown.width; x += 3) {
                        if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) continue;
                        ++barPixels;
                        const uint8_t* p = pixel(shown, x, y);
                        if (p[0] != kBar || p[1] != kBar || p[2] != kBar) ++wrongBar;
                    }
                }
                // The frame as the game drew it, scaled to the fit: the same picture (a few animated
                // pixels apart).
                for (int fy = 2; fy < frame.height - 2; fy += 7) {
                    for (int fx = 2; fx < frame.width - 2; fx += 7) {
                        const int sx = r.x + static_cast<int>(std::lround((fx + 0.5) * r.w / frame.width - 0.5));
                        const int sy = r.y + static_cast<int>(std::lround((fy + 0.5) * r.h / frame.height - 0.5));
                        ++samples;
                        if (difference(pixel(shown, sx, sy), pixel(frame, fx, fy)) > 60) ++off;
                    }
                }
                return wrongBar == 0 && off < samples / 20;
            },
            15.0);
        ASSERT_GT(shown.width, 0) << "the window is not wholly on the screen: " << client.x << "," << client.y << " "
                                  << client.w << "x" << client.h;
        std::cout << "screenshot: " << savePicture(shown, name) << "\n";
        EXPECT_EQ(wrongBar, 0) << "of " << barPixels << " bar pixels";
        EXPECT_LT(off, samples / 20) << off << " of " << samples << " frame samples differ on " << name;
    }

    std::optional<XSession> x_;
};

// Window states a player reaches: resized both ways, maximised, fullscreen and back.
TEST_F(WindowTest, EveryWindowShapeShowsTheWholeFrameCentredAndClicksLandOnTheirCells) {
    x_.emplace(1920, 1080);
    const std::string dir = folder("shapes");
    GameWindow game(*x_, dir, dir + "/data", {"--size", "540x960", "--seed", "7", "--host", "silent"});
    const std::string win = std::to_string(game.window());
    game.send("wait 5");
    const auto path = testsupport::findGame(40);  // long enough never to end here
    size_t step = 0;
    struct Shape {
        std::string name;
        std::vector<std::vector<std::string>> actions;
    };
    const std::vector<Shape> shapes = {
        {"start-540x960", {}},
        {"landscape-900x600", {{"xdotool", "windowsize", win, "900", "600"}}},
        {"portrait-480x1000", {{"xdotool", "windowsize", win, "480", "1000"}}},
        {"landscape-1280x720", {{"xdotool", "windowsize", win, "1280", "720"}}},
        {"maximised", {{"wmctrl", "-i", "-r", win, "-b", "add,maximized_vert,maximized_horz"}}},
        {"fullscreen-1920x1080", {{"xdotool", "key", "--window", win, "F11"}}},
        {"fullscreen-off", {{"xdotool", "key", "--window", win, "F11"}}},
        {"square-700x700",
         {{"wmctrl", "-i", "-r", win, "-b", "remove,maximized_vert,maximized_horz"},
          {"xdotool", "windowsize", win, "700", "700"}}},
    };
    Box previous = game.box();
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        for (const auto& action : shape.actions) ASSERT_TRUE(x_->tool(action));
        // A window grown downwards may run off the screen: back to its top left corner.
        if (!shape.actions.empty() && shape.actions.back()[1] == "windowsize") {
            ASSERT_TRUE(x_->tool({"xdotool", "windowmove", win, "0", "0"}));
        }
        // The manager and the game both act later: wait for the window to change, then for the game.
        if (!shape.actions.empty()) {
            waitUntil([&] {
                const Box b = game.box();
                return b.w != previous.w || b.h != previous.h;
            });
        }
        Box client;
        const auto d = settledDump(game, client);
        previous = client;
        if (shape.name == "fullscreen-1920x1080") {
            EXPECT_EQ(client.w, 1920);
            EXPECT_EQ(client.h, 1080);
        }
        if (shape.name == "maximised") {
            EXPECT_GT(client.w, client.h);
        }
        ASSERT_EQ(count(d, "gridDot"), 100u);
        checkScreenShowsTheWholeFrame(game, client, d, "window-" + shape.name);
        clickCellAndSeeItVisited(game, client, d, path[step++]);
        clickBarAndSeeNothing(game, client, game.dump(), path[step]);
    }
    EXPECT_EQ(game.quit(), 0);
}

// A landscape first window: a 3:4 frame of its height pillarboxed, one whole game and the next by mouse.
TEST_F(WindowTest, LandscapeSizePlaysAGameToItsEndPanelAndStartsTheNextWithTheMouse) {
    x_.emplace(1920, 1080);
    const std::string dir = folder("landscape");
    GameWindow game(*x_, dir, dir + "/data", {"--size", "1280x720", "--seed", "3", "--host", "silent"});
    game.send("wait 5");
    Box client;
    auto d = settledDump(game, client);
    EXPECT_EQ(client.w, 1280);
    EXPECT_EQ(client.h, 720);
    EXPECT_EQ(d["frame_size"], nlohmann::json::array({540.0, 720.0}));
    EXPECT_EQ(frameRectOf(d), (FrameRect{370, 0, 540, 720}));
    const auto game1 = testsupport::findGame(12);
    ASSERT_EQ(game1.size(), 12u);
    for (size_t i = 0; i + 1 < game1.size(); ++i) {
        clickCellAndSeeItVisited(game, client, d, game1[i]);
        d = game.dump();
    }
    // The last dot leaves no move (it counts, but is not drawn): the end panel comes up.
    const auto last = cellWorld(d, game1.back().first, game1.back().second);
    ASSERT_TRUE(last);
    const auto [lx, ly] = frameToScreen(d, client, designToFrame(d, last->first, last->second));
    ASSERT_TRUE(x_->click(lx, ly));
    ASSERT_TRUE(waitUntil([&] {
        d = game.dump();
        return !e2e::nodesOfClass(d, "EndScene").empty() && !e2e::nodesNamed(d, "newGame").empty();
    })) << "no end panel";
    game.send("wait 2");
    d = game.dump();
    checkScreenShowsTheWholeFrame(game, client, d, "window-landscape-end-panel");
    const auto button = e2e::nodesNamed(d, "newGame").back();
    const auto [sx, sy] = frameToScreen(d, client, designToFrame(d, button["world"][0], button["world"][1]));
    ASSERT_TRUE(x_->click(sx, sy));
    ASSERT_TRUE(waitUntil([&] {
        d = game.dump();
        return e2e::nodesOfClass(d, "EndScene").empty() && count(d, "bigDot") == 0 && count(d, "gridDot") == 100;
    })) << "the new-game button did not start the next game";
    game.send("wait 2.5");
    clickCellAndSeeItVisited(game, client, game.dump(), {4, 4});
    EXPECT_EQ(game.quit(), 0);
}

struct ScreenRow {
    int width, height;
    int windowW, windowH;
    const char* folder;
};

class DefaultWindow : public WindowTest, public ::testing::WithParamInterface<ScreenRow> {};

TEST_P(DefaultWindow, FitsTheScreenAsAPortraitNineTenthsHigh) {
    const ScreenRow row = GetParam();
    x_.emplace(row.width, row.height);
    const std::string dir = folder("default");
    GameWindow game(*x_, dir, dir + "/data", {"--seed", "7", "--host", "silent"});
    game.send("wait 4.5");
    Box client;
    const auto d = settledDump(game, client);
    EXPECT_EQ(client.w, row.windowW);
    EXPECT_EQ(client.h, row.windowH);
    EXPECT_EQ(d["frame_size"], nlohmann::json::array({row.windowW * 1.0, row.windowH * 1.0}));
    EXPECT_EQ(d["resource_folder"], row.folder);
    EXPECT_EQ(d["pixel_ratio"], 1.0);
    // Inside the screen, decorations and all.
    EXPECT_GE(client.y, 0);
    EXPECT_LE(client.y + client.h, row.height);
    std::cout << "default window on " << row.width << "x" << row.height << ": " << client.w << "x" << client.h
              << ", bucket " << d["resource_folder"] << ", visible " << d["visible_size"] << "\n";
    std::cout << "screenshot: "
              << savePicture(x_->grab({0, 0, row.width, row.height}),
                             "default-" + std::to_string(row.width) + "x" + std::to_string(row.height))
              << "\n";
    clickCellAndSeeItVisited(game, client, d, {5, 5});
    EXPECT_EQ(game.quit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, DefaultWindow,
                         ::testing::Values(ScreenRow{1366, 768, 405, 720, "hd"}, ScreenRow{1920, 1080, 540, 960, "hd"}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// Fullscreen from the start: the frame is chosen from the whole screen, drawn at its resolution.
TEST_F(WindowTest, FullscreenFromTheStartDrawsAtTheScreensResolution) {
    x_.emplace(1920, 1080);
    const std::string dir = folder("fullscreen");
    GameWindow game(*x_, dir, dir + "/data", {"--fullscreen", "--seed", "7", "--host", "silent"});
    game.send("wait 4.5");
    Box client;
    const auto d = settledDump(game, client);
    EXPECT_EQ(client.w, 1920);
    EXPECT_EQ(client.h, 1080);
    EXPECT_EQ(d["frame_size"], nlohmann::json::array({810.0, 1080.0}));
    EXPECT_EQ(frameRectOf(d), (FrameRect{555, 0, 810, 1080}));
    checkScreenShowsTheWholeFrame(game, client, d, "fullscreen-1920x1080-from-start");
    clickCellAndSeeItVisited(game, client, d, {2, 7});
    EXPECT_EQ(game.quit(), 0);
}

TEST_F(WindowTest, RemembersItsSizeAndPlaceAndOpensTheDefaultAfterADamagedFile) {
    x_.emplace(1366, 768);
    const std::string dir = folder("remember");
    const std::string data = dir + "/data";
    Box moved;
    {
        GameWindow game(*x_, dir + "/", data, {"--seed", "7"});
        const std::string win = std::to_string(game.window());
        ASSERT_TRUE(x_->tool({"xdotool", "windowsize", win, "600", "500"}));
        Box sized;
        ASSERT_TRUE(waitUntil([&] {
            sized = game.box();
            return sized.w == 600 && sized.h == 500;
        }));
        // Asked for in turn: the manager may apply the size and the place in separate steps.
        ASSERT_TRUE(x_->tool({"xdotool", "windowmove", win, "100", "120"}));
        ASSERT_TRUE(waitUntil([&] {
            moved = game.box();
            return moved.w == 600 && moved.h == 500 && (moved.x != sized.x || moved.y != sized.y);
        }));
        // Settled: the same place on two looks a moment apart.
        ASSERT_TRUE(waitUntil([&] {
            const Box before = game.box();
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            moved = game.box();
            return moved.x == before.x && moved.y == before.y && moved.w == before.w && moved.h == before.h;
        }));
        // The manager tells the game of the move on its own time.
        game.send("wait 1");
        game.dump();
        EXPECT_EQ(game.quit(), 0);
    }
    const auto saved = e2e::readJson(data + "/window.json");
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["width"], 600);
    EXPECT_EQ(saved["height"], 500);
    {
        const std::string again = folder("remember-again");
        GameWindow game(*x_, again, data, {"--seed", "7"});
        game.send("frames 5");
        Box client;
        const auto d = settledDump(game, client);
        EXPECT_EQ(client.w, 600);
        EXPECT_EQ(client.h, 500);
        EXPECT_EQ(client.x, moved.x);
        EXPECT_EQ(client.y, moved.y);
        // The frame follows from the remembered landscape window: 3:4, pillarboxed.
        EXPECT_EQ(d["frame_size"], nlohmann::json::array({375.0, 500.0}));
        EXPECT_EQ(game.quit(), 0);
    }
    std::ofstream(data + "/window.json") << "{\"width\": 600, \"height\": ";
    {
        const std::string damaged = folder("remember-damaged");
        GameWindow game(*x_, damaged, data, {"--seed", "7"});
        game.send("frames 5");
        Box client;
        settledDump(game, client);
        EXPECT_EQ(client.w, 405);
        EXPECT_EQ(client.h, 720);
        EXPECT_NE(game.log().find("window: the saved window size in " + data + "/window.json is damaged"),
                  std::string::npos)
            << game.log();
        EXPECT_EQ(game.quit(), 0);
    }
}

TEST_F(WindowTest, AClickOnAnUnfocusedWindowReachesTheGame) {
    x_.emplace(1366, 768);
    const std::string dir = folder("focus");
    GameWindow game(*x_, dir, dir + "/data", {"--size", "405x720", "--seed", "7", "--host", "silent"});
    game.send("wait 4.5");
    Box client;
    auto d = settledDump(game, client);
    // Another program takes the focus.
    const unsigned long other = x_->openOtherWindow({900, 100, 300, 300});
    ASSERT_TRUE(x_->tool({"xdotool", "windowactivate", "--sync", std::to_string(other)}));
    ASSERT_TRUE(waitUntil([&] { return x_->activeWindow() == other; })) << "the other window did not get the focus";
    clickCellAndSeeItVisited(game, client, d, {0, 0});
    // Once more, after the focus went away again, on a later move.
    ASSERT_TRUE(x_->tool({"xdotool", "windowactivate", "--sync", std::to_string(other)}));
    ASSERT_TRUE(waitUntil([&] { return x_->activeWindow() == other; }));
    clickCellAndSeeItVisited(game, client, game.dump(), {3, 0});
    EXPECT_EQ(game.quit(), 0);
}

TEST_F(WindowTest, MinimiseAndRestoreCallTheBackgroundAndForegroundHooks) {
    x_.emplace(1366, 768);
    const std::string dir = folder("minimise");
    GameWindow game(*x_, dir, dir + "/data", {"--size", "405x720", "--seed", "7", "--trace"});
    game.send("wait 4.5");
    game.dump();
    const std::string win = std::to_string(game.window());
    ASSERT_TRUE(x_->tool({"xdotool", "windowminimize", win}));
    ASSERT_TRUE(waitUntil([&] { return game.log().find("audio> pause") != std::string::npos; })) << game.log();
    ASSERT_TRUE(x_->tool({"wmctrl", "-i", "-a", win}));
    ASSERT_TRUE(waitUntil([&] { return game.log().find("audio> resume") != std::string::npos; })) << game.log();
    EXPECT_EQ(game.quit(), 0);
}

// The window is shown only once the splash is drawn: no black picture before it.
TEST_F(WindowTest, TheFirstPictureShownIsTheSplash) {
    x_.emplace(1366, 768);
    const std::string dir = folder("first");
    GameWindow game(*x_, dir, dir + "/data", {"--size", "405x720", "--seed", "7"});
    const Box client = game.box();
    const platform::Image first = x_->grab(client);
    std::cout << "screenshot: " << savePicture(first, "first-picture") << "\n";
    int black = 0, samples = 0;
    for (int y = 0; y < first.height; y += 4) {
        for (int x = 0; x < first.width; x += 4) {
            const uint8_t* p = pixel(first, x, y);
            ++samples;
            if (p[0] < 16 && p[1] < 16 && p[2] < 16) ++black;
        }
    }
    EXPECT_LT(black, samples / 10) << black << " of " << samples << " samples are black";
    EXPECT_EQ(game.quit(), 0);
}

}  // namespace
}  // namespace wintest
