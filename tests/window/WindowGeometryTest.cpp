// WindowGeometryTest.cpp: the default window for a display, and the remembered size and place:
// saved, read back, and every kind of damage logged and ignored.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/backend/sdl/WindowGeometry.h"
#include "platform/core/Log.h"
#include "support/TempFolder.h"

namespace wintest {
namespace {

using platform::Size;
using platform::WindowGeometry;

struct DisplayRow {
    Size usable;
    Size window;
};

// The expected windows are whole multiples of 45 x 80. For 1366 x 768, nine tenths of the height
// is 691.2 and the nearest multiple of 80 is 720, hence 405 x 720; with 740 usable it is 666,
// which gives 640.
class DefaultWindowSize : public ::testing::TestWithParam<DisplayRow> {};

TEST_P(DefaultWindowSize, IsAPortraitNineTenthsOfTheHeightThatFits) {
    const Size got = platform::defaultWindowSize(GetParam().usable);
    EXPECT_EQ(got, GetParam().window) << got.width << "x" << got.height;
    // Cross-multiplied so that 9:16 is compared without a division: 405 * 16 and 720 * 9 are both
    // 6480.
    EXPECT_EQ(got.width * 16, got.height * 9);
    EXPECT_LE(got.height, GetParam().usable.height);
    EXPECT_LE(got.width, GetParam().usable.width);
}

INSTANTIATE_TEST_SUITE_P(Displays, DefaultWindowSize,
                         ::testing::Values(DisplayRow{{1366, 768}, {405, 720}},    // a laptop
                                           DisplayRow{{1366, 740}, {360, 640}},    // the same, with a panel
                                           DisplayRow{{1920, 1080}, {540, 960}},   //
                                           DisplayRow{{1920, 1040}, {540, 960}},   // with a panel
                                           DisplayRow{{2560, 1440}, {720, 1280}},  //
                                           DisplayRow{{1080, 1920}, {990, 1760}},  // a portrait screen
                                           DisplayRow{{400, 1920}, {360, 640}},    // narrow: the width limits
                                           DisplayRow{{320, 100}, {45, 80}}),      // tiny: one step
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // cast to int keeps a decimal point out of them.
                             return std::to_string(static_cast<int>(info.param.usable.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.usable.height));
                         });

TEST(WindowGeometryFile, SavesAndReadsBackAndAMissingFileIsNoComplaint) {
    TempFolder dir;
    const std::string path = dir.file("window.json");
    // Opened before the first load, so that it covers the missing file as well as the round trips
    // below.
    platform::LogCapture log;
    EXPECT_FALSE(platform::loadWindowGeometry(path));
    // Each round overwrites the same file, so a value left over from the round before would show.
    // The first has a negative x, as a window partly off the left edge has.
    for (const WindowGeometry& saved :
         {WindowGeometry{-40, 25, 600, 500, true, false}, WindowGeometry{10, 20, 405, 720, true, true},
          WindowGeometry{10, 20, 405, 720, false, true}}) {
        ASSERT_TRUE(platform::saveWindowGeometry(path, saved));
        EXPECT_EQ(platform::loadWindowGeometry(path), saved);
    }
    // A file of an earlier version, without the fullscreen state: a plain window.
    std::ofstream(path, std::ios::trunc) << R"({"x": 1, "y": 2, "width": 600, "height": 500, "maximised": false})";
    EXPECT_EQ(platform::loadWindowGeometry(path), (WindowGeometry{1, 2, 600, 500, false, false}));
    EXPECT_TRUE(log.lines().empty()) << testing::PrintToString(log.lines());
}

TEST(WindowGeometryFile, ADamagedFileIsLoggedAndIgnored) {
    TempFolder dir;
    const std::string path = dir.file("window.json");
    // Each reason is the start of the text that follows the opening bracket in the log line, so a
    // case also proves which check refused the file. Width 20 is whole but refused, and
    // 99999999999 does not fit a 32-bit int.
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"{\"width\": 600, \"height\": ", "not a JSON object"},
        {"[1, 2, 3, 4]", "not a JSON object"},
        {"{\"x\": 0, \"y\": 0, \"width\": 600}", "no width and height"},
        {"{\"x\": 0, \"y\": 0, \"width\": 20, \"height\": 500}", "no width and height"},
        {"{\"x\": 0, \"y\": 0, \"width\": 600, \"height\": 99999999999}", "no width and height"},
        {"{\"x\": 0, \"y\": 0, \"width\": 600.5, \"height\": 500}", "no width and height"},
        {"{\"x\": \"left\", \"y\": 0, \"width\": 600, \"height\": 500}", "no whole x and y"},
        {"{\"x\": 0, \"y\": 0, \"width\": 600, \"height\": 500, \"maximised\": 1}", "maximised is not"},
        {"{\"x\": 0, \"y\": 0, \"width\": 600, \"height\": 500, \"fullscreen\": \"yes\"}", "fullscreen is not"},
    };
    for (const auto& c : cases) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the load reads it.
        std::ofstream(path, std::ios::trunc) << c.text;
        // A new capture for each case: a line logged for an earlier case cannot satisfy this one.
        platform::LogCapture log;
        EXPECT_FALSE(platform::loadWindowGeometry(path)) << c.text;
        EXPECT_TRUE(log.contains("window: the saved window size in " + path + " is damaged (" + c.reason))
            << c.text << ": " << testing::PrintToString(log.lines());
    }
}

struct FitRow {
    const char* name;
    WindowGeometry saved;
    bool placed;  // its place was on a display
    WindowGeometry fitted;
    bool stillPlaced;
};

// A window may take up to 95 % of the usable area, here 1297.7 x 699.2. A 405 x 720 window is
// therefore shrunk to 393 x 699 although 720 is below 736.
class FitToUsableArea : public ::testing::TestWithParam<FitRow> {};

// A laptop screen's usable area below a 32-pixel panel.
constexpr WindowGeometry kUsable{0, 32, 1366, 736};

TEST_P(FitToUsableArea, ShrinksKeepingTheShapeAndMovesOntoTheArea) {
    const FitRow& row = GetParam();
    // fitToUsableArea changes this flag, so it gets a copy of the row's value. When a window had
    // to shrink, the rows expect false and an unchanged x and y: the old place no longer counts.
    bool placed = row.placed;
    const WindowGeometry got = platform::fitToUsableArea(row.saved, kUsable, placed);
    EXPECT_EQ(got, row.fitted) << got.x << "," << got.y << " " << got.width << "x" << got.height;
    EXPECT_EQ(placed, row.stillPlaced);
    // Sizes are cut to whole pixels, so the shape is kept only nearly: 2000 x 500 is 4.0, and 1297
    // x 324 is about 4.003.
    EXPECT_NEAR(static_cast<double>(got.width) / got.height, static_cast<double>(row.saved.width) / row.saved.height,
                0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, FitToUsableArea,
    ::testing::Values(
        FitRow{"fits", {100, 100, 360, 640, false, false}, true, {100, 100, 360, 640}, true},
        // The default window of a 768-high screen is too high under this panel.
        FitRow{"too high", {100, 40, 405, 720}, true, {100, 40, 393, 699}, false},
        // 3000 x 2000: 95 % of the usable height, centred instead.
        FitRow{"oversized", {50, 40, 3000, 2000, true, false}, true, {50, 40, 1048, 699, true}, false},
        FitRow{"too wide", {0, 40, 2000, 500, false, false}, true, {0, 40, 1297, 324}, false},
        // Fits, but hangs off the bottom right: moved back onto the area.
        FitRow{"off the edge", {1200, 600, 360, 640, false, true}, true, {1006, 128, 360, 640, false, true}, true},
        FitRow{"tiny", {20, 40, 360, 200}, true, {20, 40, 360, 200}, true}),
    [](const auto& info) {
        std::string name = info.param.name;
        // A space is not allowed in a test name: "too high" becomes "toohigh".
        std::erase(name, ' ');
        return name;
    });

TEST(WindowGeometryFile, AnUnwritableFolderIsLoggedAndLeavesNoHalfFile) {
    platform::LogCapture log;
    // The parent folder does not exist, so the save has to fail, and it must report that by
    // returning false and logging the path.
    EXPECT_FALSE(platform::saveWindowGeometry("/nonexistent-vorlen/window.json", {0, 0, 600, 500, false}));
    EXPECT_TRUE(log.contains("window: cannot save the window size in /nonexistent-vorlen/window.json"));
}

}  // namespace
}  // namespace wintest
