// WindowGeometry.cpp: the default window size and the remembered geometry file (JSON).
#include "platform/backend/sdl/WindowGeometry.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"

namespace platform {

namespace {
// The accepted range for a saved width or height. The damage message in loadWindowGeometry spells
// out the same two numbers as text, so change them together.
constexpr int kMinSide = 64, kMaxSide = 16384;
constexpr int kMaxPosition = 1 << 20;
// The file the game writes is under a hundred bytes.
constexpr size_t kLargestFile = 64 << 10;

// The type test comes first because get would throw on a string or null, and it also turns away
// fractions such as 800.5. Comparing as long long happens before anything is narrowed to int.
bool inRange(const nlohmann::json& v, int low, int high) {
    return v.is_number_integer() && v.get<long long>() >= low && v.get<long long>() <= high;
}
}  // namespace

// On a 400 x 800 area the height asks for 9 steps, but 405 is over the width limit of 380, so the
// loop settles on 8 steps: 360 x 640.
Size defaultWindowSize(Size usable) {
    const double limitH = 0.95 * usable.height, limitW = 0.95 * usable.width;
    // Steps of 45 x 80 keep both sides whole and exactly 9:16.
    long steps = std::lround(0.9 * usable.height / 80.0);
    while (steps > 1 && (steps * 80.0 > limitH || steps * 45.0 > limitW)) --steps;
    // A usable height under about 44 rounds to zero steps; one step is the floor, even if it
    // exceeds the area.
    steps = std::max(steps, 1L);
    return {static_cast<float>(steps * 45), static_cast<float>(steps * 80)};
}

// `placed` is only ever cleared here, never set. When it ends false, x and y are returned
// unadjusted and must not be used as a position. For example, 1000 x 1600 on a 1000 x 1000 area
// scales by 0.59375 to 593 x 950.
WindowGeometry fitToUsableArea(WindowGeometry g, const WindowGeometry& usable, bool& placed) {
    const double limitW = 0.95 * usable.width, limitH = 0.95 * usable.height;
    if (g.width > limitW || g.height > limitH) {
        const double s = std::min(limitW / g.width, limitH / g.height);
        // Rounding down keeps the side within its limit; the minimum of 1 stops a very thin window
        // from vanishing.
        g.width = std::max(1, static_cast<int>(std::floor(g.width * s)));
        g.height = std::max(1, static_cast<int>(std::floor(g.height * s)));
        placed = false;  // a window that did not fit is centred on the area
    }
    if (placed && (g.x < usable.x || g.y < usable.y || g.x + g.width > usable.x + usable.width ||
                   g.y + g.height > usable.y + usable.height)) {
        // The upper bound puts the right edge on the area's edge: a 540 wide window at x 1700 on a
        // 1920 wide area moves to 1380. The inner max keeps the bounds in the order std::clamp
        // requires.
        g.x = std::clamp(g.x, usable.x, std::max(usable.x, usable.x + usable.width - g.width));
        g.y = std::clamp(g.y, usable.y, std::max(usable.y, usable.y + usable.height - g.height));
    }
    return g;
}

std::optional<WindowGeometry> loadWindowGeometry(const std::string& path) {
    std::string text, reason;
    switch (FileUtils::readRegularFile(path, kLargestFile, text, reason)) {
        case FileRead::Missing: return std::nullopt;
        case FileRead::Read: break;
        default:
            log("window: the saved window size in %s cannot be read (%s); opening the default window", path.c_str(),
                reason.c_str());
            return std::nullopt;
    }
    // With exceptions turned off, malformed text gives a discarded value, which the is_object test
    // below rejects.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    const char* problem = nullptr;
    // Each contains must come before its j[...], since indexing a const object with an absent key
    // is undefined.
    if (!j.is_object()) {
        problem = "not a JSON object";
    } else if (!j.contains("width") || !j.contains("height") || !inRange(j["width"], kMinSide, kMaxSide) ||
               !inRange(j["height"], kMinSide, kMaxSide)) {
        problem = "no width and height between 64 and 16384";
    } else if (!j.contains("x") || !j.contains("y") || !inRange(j["x"], -kMaxPosition, kMaxPosition) ||
               !inRange(j["y"], -kMaxPosition, kMaxPosition)) {
        problem = "no whole x and y";
    } else if (j.contains("maximised") && !j["maximised"].is_boolean()) {
        problem = "maximised is not true or false";
    } else if (j.contains("fullscreen") && !j["fullscreen"].is_boolean()) {
        problem = "fullscreen is not true or false";
    }
    if (problem) {
        log("window: the saved window size in %s is damaged (%s); opening the default window", path.c_str(), problem);
        return std::nullopt;
    }
    WindowGeometry g;
    g.x = j["x"].get<int>();
    g.y = j["y"].get<int>();
    g.width = j["width"].get<int>();
    g.height = j["height"].get<int>();
    // The two flags are optional: a file without them loads as false.
    g.maximised = j.value("maximised", false);
    g.fullscreen = j.value("fullscreen", false);
    return g;
}

bool saveWindowGeometry(const std::string& path, const WindowGeometry& g) {
    // A FIFO or a link to a device in its place is someone's own arrangement: left as it is.
    struct stat st {};
    // A failing stat, as on the first save, lets the save go on.
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        log("window: the window size is not saved: %s is not a regular file", path.c_str());
        return false;
    }
    const nlohmann::json j = {{"x", g.x},
                              {"y", g.y},
                              {"width", g.width},
                              {"height", g.height},
                              {"maximised", g.maximised},
                              {"fullscreen", g.fullscreen}};
    // Written beside the target so that the rename stays on one file system and swaps the whole
    // file at once.
    const std::string temporary = path + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << j.dump(2) << "\n";
        // The flush brings out buffered write errors, and a failed open shows here too, before the
        // old file is replaced.
        if (!out.flush()) {
            log("window: cannot save the window size in %s", path.c_str());
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        log("window: cannot save the window size in %s", path.c_str());
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace platform
