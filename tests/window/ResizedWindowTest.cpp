// ResizedWindowTest.cpp: a window resized by a player shows no black or stale picture. Every look
// at the screen while the window changes, taken together with the window's size at that moment,
// shows either the background alone (the server's clear of a resized window) or the whole frame in
// the fit of that size, with the game's colour on the bars. A picture the game sent just before it
// could know of the resize may reach the server just after it; the next look already shows it
// replaced (not a frame later), so no wrong picture is ever seen twice in a row.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "support/E2eSupport.h"
#include "window/GameWindow.h"

namespace wintest {
namespace {

constexpr uint8_t kBar = 247;  // the game's background colour
// How long the screen is looked at after each resize: the server's change and a few frames.
constexpr auto kWatch = std::chrono::milliseconds(150);

const uint8_t* pixel(const platform::Image& image, int x, int y) {
    return &image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
}

bool isBar(const uint8_t* p) {
    return p[0] == kBar && p[1] == kBar && p[2] == kBar;
}

// What one look at the window showed.
struct Look {
    int wrongBar = 0;  // pixels outside the fit of the window's size that are not the background
    int blackBar = 0;  // ... of them black
    int content = 0;   // pixels inside the fit that are not the background
    int samples = 0;   // frame pixels compared with the frame as the game drew it
    int off = 0;       // ... of them different
    bool cleared() const { return wrongBar == 0 && content == 0; }
    bool showsTheFrame() const { return wrongBar == 0 && content > 0 && off < samples / 20; }
};

Look lookAt(const Snapshot& s, const platform::Image& frame, double frameW, double frameH) {
    Look look;
    const FrameRect r = expectedFit(frameW, frameH, s.client.w, s.client.h);
    const platform::Image& shown = s.pixels;
    // Pixels of the client area that its manager's frame lets through.
    auto inShownPart = [&s](int x, int y) {
        const int rootX = s.client.x + x, rootY = s.client.y + y;
        return rootX >= s.shown.x && rootY >= s.shown.y && rootX < s.shown.x + s.shown.w &&
               rootY < s.shown.y + s.shown.h;
    };
    for (int y = 0; y < shown.height; y += 2) {
        for (int x = 0; x < shown.width; x += 2) {
            if (!inShownPart(x, y)) continue;
            const uint8_t* p = pixel(shown, x, y);
            const bool inFit = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
            if (inFit) {
                look.content += !isBar(p);
            } else if (!isBar(p)) {
                ++look.wrongBar;
                look.blackBar += p[0] < 16 && p[1] < 16 && p[2] < 16;
            }
        }
    }
    // The frame scaled into the fit: the same picture, a few animated pixels apart.
    for (int fy = 2; fy < frame.height - 2; fy += 5) {
        for (int fx = 2; fx < frame.width - 2; fx += 5) {
            const int sx = r.x + static_cast<int>(std::lround((fx + 0.5) * r.w / frame.width - 0.5));
            const int sy = r.y + static_cast<int>(std::lround((fy + 0.5) * r.h / frame.height - 0.5));
            if (!inShownPart(sx, sy)) continue;
            const uint8_t* a = pixel(shown, sx, sy);
            const uint8_t* b = pixel(frame, fx, fy);
            ++look.samples;
            look.off += std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])}) > 60;
        }
    }
    return look;
}

class ResizedWindow : public ::testing::Test {
protected:
    // Waits until the game's dump shows the frame fitted to the window as it is now.
    nlohmann::json settled(GameWindow& game, Box& client) {
        nlohmann::json d;
        const bool fitted = waitUntil([&] {
            client = game.box();
            d = game.dump();
            return frameRectOf(d) == expectedFit(d["frame_size"][0], d["frame_size"][1], client.w, client.h);
        });
        EXPECT_TRUE(fitted) << "frame_rect " << d["frame_rect"].dump() << " in a " << client.w << "x" << client.h
                            << " window";
        return d;
    }

    std::optional<XSession> x_;
};

struct Resize {
    const char* name;
    std::vector<std::string> action;  // after the window's id
};

TEST_F(ResizedWindow, EveryLookWhileTheWindowChangesShowsTheBackgroundOrTheFrameInItsNewFit) {
    x_.emplace(1920, 1080);
    const std::string dir = e2e::makeTempDir("window-resized");
    GameWindow game(*x_, dir, dir + "/data",
                    {"--size", "405x720", "--renderer", "opengl", "--seed", "7", "--host", "silent"});
    const std::string win = std::to_string(game.window());
    game.send("wait 5");
    // At the top left of the screen, so that every size below stays wholly on it.
    ASSERT_TRUE(x_->tool({"xdotool", "windowmove", win, "0", "0"}));
    Box client;
    auto d = settled(game, client);
    const double frameW = d["frame_size"][0], frameH = d["frame_size"][1];
    const std::vector<Resize> resizes = {
        {"wider-1400x720", {"xdotool", "windowsize", win, "1400", "720"}},
        {"narrower-600x720", {"xdotool", "windowsize", win, "600", "720"}},
        {"taller-600x1000", {"xdotool", "windowsize", win, "600", "1000"}},
        {"landscape-1000x600", {"xdotool", "windowsize", win, "1000", "600"}},
        {"maximised", {"wmctrl", "-i", "-r", win, "-b", "add,maximized_vert,maximized_horz"}},
        {"restored", {"wmctrl", "-i", "-r", win, "-b", "remove,maximized_vert,maximized_horz"}},
        {"wider-1500x1000", {"xdotool", "windowsize", win, "1500", "1000"}},
        {"narrower-450x800", {"xdotool", "windowsize", win, "450", "800"}},
        {"square-1000x1000", {"xdotool", "windowsize", win, "1000", "1000"}},
        {"wider-1800x1000", {"xdotool", "windowsize", win, "1800", "1000"}},
        {"narrower-1200x1000", {"xdotool", "windowsize", win, "1200", "1000"}},
        {"shorter-1200x700", {"xdotool", "windowsize", win, "1200", "700"}},
    };
    int badResizes = 0;
    for (const Resize& resize : resizes) {
        SCOPED_TRACE(resize.name);
        const Box before = game.box();
        ASSERT_TRUE(x_->tool(resize.action));
        std::vector<Snapshot> looks;
        const auto start = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - start < kWatch || looks.size() < 4) {
            looks.push_back(x_->snapshot(game.window()));
        }
        ASSERT_TRUE(waitUntil([&] { return !(game.box() == before); }, 10.0)) << "the window did not change";
        d = settled(game, client);
        const platform::Image frame = game.frameShot();
        ASSERT_GT(frame.width, 0);
        int cleared = 0, framed = 0, wrong = 0, run = 0, longestRun = 0;
        for (size_t i = 0; i < looks.size(); ++i) {
            const Snapshot& s = looks[i];
            if (s.pixels.width == 0) continue;  // the manager moving it across the screen's edge
            const Look look = lookAt(s, frame, frameW, frameH);
            cleared += look.cleared();
            framed += look.showsTheFrame();
            if (look.cleared() || look.showsTheFrame()) {
                run = 0;
                continue;
            }
            ++wrong;
            longestRun = std::max(longestRun, ++run);
            std::cout << "look " << i << " at " << s.client.w << "x" << s.client.h << ": " << look.wrongBar
                      << " pixels beside the fit are not the background (" << look.blackBar << " black), " << look.off
                      << " of " << look.samples << " frame samples differ; screenshot "
                      << savePicture(s.pixels, std::string("resized-") + resize.name + "-look" + std::to_string(i))
                      << "\n";
        }
        badResizes += longestRun > 1;
        std::cout << resize.name << ": " << looks.size() << " looks, " << cleared << " background only, " << framed
                  << " the frame in its fit, " << wrong << " wrong (" << longestRun << " in a row); last "
                  << savePicture(looks.back().pixels, std::string("resized-") + resize.name) << "\n";
        EXPECT_LE(longestRun, 1) << "a wrong picture stayed on the screen for " << longestRun << " looks";
        // The last look, well after the change, shows the frame itself.
        EXPECT_TRUE(lookAt(looks.back(), frame, frameW, frameH).showsTheFrame() ||
                    lookAt(x_->snapshot(game.window()), frame, frameW, frameH).showsTheFrame());
    }
    std::cout << badResizes << " of " << resizes.size() << " resizes kept a wrong picture on the screen\n";
    // Clicks still land through the fit of the last size.
    const auto world = cellWorld(d, 4, 4);
    ASSERT_TRUE(world);
    const auto [sx, sy] = frameToScreen(d, client, designToFrame(d, world->first, world->second));
    ASSERT_TRUE(x_->click(sx, sy));
    EXPECT_TRUE(waitUntil([&] { return !e2e::nodesNamed(game.dump(), "bigDot").empty(); }, 10.0));
    EXPECT_EQ(game.quit(), 0);
}

}  // namespace
}  // namespace wintest
