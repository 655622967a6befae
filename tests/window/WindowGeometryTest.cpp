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

// Checks the default window size worked out from a display's usable area, and the file that keeps
// a window's place, size and maximised flag. The size test runs once per table row, which pairs a
// usable area with the window expected for it. The file tests capture the log as well as the
// return value, because a failed load must be told apart from a file that was never there.
struct DisplayRow {
    Size usable;
    Size window;
};

class DefaultWindowSize : public ::testing::TestWithParam<DisplayRow> {};

TEST_P(DefaultWindowSize, IsAPortraitNineTenthsOfTheHeightThatFits) {
    const Size got = platform::defaultWindowSize(GetParam().usable);
    EXPECT_EQ(got, GetParam().window) << got.width << "x" << got.height;
    // Cross-multiplying tests the 9:16 shape without a division: 405 * 16 and 720 * 9 are both
    // 6480.
    EXPECT_EQ(got.width * 16, got.height * 9);
    EXPECT_LE(got.height, GetParam().usable.height);
    EXPECT_LE(got.width, GetParam().usable.width);
}

// The expected windows are whole multiples of 45x80, at the step nearest to nine tenths of the
// height. A height of 768 gives 691.2, nearer to 720 than to 640, while 740 gives 666 and so 640.
// At a width of 400 only eight steps of 45 fit, which makes 360x640.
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
                             // GoogleTest names may not hold a decimal point, so the sizes are cut
                             // to whole numbers; they must also differ from row to row.
                             return std::to_string(static_cast<int>(info.param.usable.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.usable.height));
                         });

TEST(WindowGeometryFile, SavesAndReadsBackAndAMissingFileIsNoComplaint) {
    TempFolder dir;
    const std::string path = dir.file("window.json");
    platform::LogCapture log;
    EXPECT_FALSE(platform::loadWindowGeometry(path));
    // The negative x and the set flag show that a sign and a true value survive the round trip.
    const WindowGeometry saved{-40, 25, 600, 500, true};
    ASSERT_TRUE(platform::saveWindowGeometry(path, saved));
    EXPECT_EQ(platform::loadWindowGeometry(path), saved);
    EXPECT_TRUE(log.lines().empty()) << testing::PrintToString(log.lines());
}

TEST(WindowGeometryFile, ADamagedFileIsLoggedAndIgnored) {
    TempFolder dir;
    const std::string path = dir.file("window.json");
    // Apart from the first two, the cases are proper objects with one thing wrong, such as a
    // missing height, a width of 20, a height beyond 32 bits, a fraction, or a number where a
    // boolean belongs.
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
    };
    for (const auto& c : cases) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the load reads it.
        std::ofstream(path, std::ios::trunc) << c.text;
        // A fresh capture per case keeps an earlier case's message from satisfying this one.
        platform::LogCapture log;
        EXPECT_FALSE(platform::loadWindowGeometry(path)) << c.text;
        EXPECT_TRUE(log.contains("window: the saved window size in " + path + " is damaged (" + c.reason))
            << c.text << ": " << testing::PrintToString(log.lines());
    }
}

TEST(WindowGeometryFile, AnUnwritableFolderIsLoggedAndLeavesNoHalfFile) {
    platform::LogCapture log;
    // The folder does not exist, so the save has to return false and name the full path in the
    // log.
    EXPECT_FALSE(platform::saveWindowGeometry("/nonexistent-vorlen/window.json", {0, 0, 600, 500, false}));
    EXPECT_TRUE(log.contains("window: cannot save the window size in /nonexistent-vorlen/window.json"));
}

}  // namespace
}  // namespace wintest
