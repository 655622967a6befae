// FontCacheTest.cpp: fonts loaded through the engine's cache, with their pages, and the log lines
// of the fonts that cannot be loaded.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestFont.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/draw/BMFont.h"

namespace platform_draw_tests {
namespace {

// Loads fonts by resource name through the engine's font cache, which parses the .fnt text and
// then loads its page images. A font is handed out only when both steps succeed; otherwise the
// result is null and a log line gives the cause.
class FontCacheTest : public DrawFixture {};

TEST_F(FontCacheTest, LoadsPagesRelativeToTheFont) {
    // writeText does not create folders, so this one must exist first.
    std::filesystem::create_directories(resourcePath("fonts"));
    writeText("fonts/test.fnt", kFontText);
    writeImage("fonts/test.png", fontPage());
    const auto font = platform::engine().fonts().get("fonts/test.fnt");
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(font->pages.size(), 1u);
    EXPECT_EQ(font->pages[0]->width(), 32);
    EXPECT_EQ(font->pages[0]->name(), "fonts/test.png");
    // Asking again gives the same font object, not a second copy.
    EXPECT_EQ(platform::engine().fonts().get("fonts/test.fnt"), font);
}

TEST_F(FontCacheTest, MissingPageGivesNoFontAndSaysWhich) {
    writeText("test.fnt", kFontText);
    platform::LogCapture log;
    EXPECT_EQ(platform::engine().fonts().get("test.fnt"), nullptr);
    EXPECT_TRUE(log.contains("font test.fnt: its page test.png cannot be loaded"))
        << testing::PrintToString(log.lines());
}

TEST_F(FontCacheTest, MalformedFileIsLoggedWithItsNameAndLine) {
    // The char line stops after x, so y is the first field found missing.
    writeText("bad.fnt", "common lineHeight=20 base=16 pages=1\npage id=0 file=\"test.png\"\nchar id=65 x=0\n");
    writeImage("test.png", fontPage());
    platform::LogCapture log;
    EXPECT_EQ(platform::engine().fonts().get("bad.fnt"), nullptr);
    EXPECT_TRUE(log.contains("font bad.fnt: line 3: char has no y=")) << testing::PrintToString(log.lines());
}

}  // namespace
}  // namespace platform_draw_tests
