// BMFontTest.cpp: the .fnt parser on a good font and on malformed lines.
#include <gtest/gtest.h>

#include "TestFont.h"
#include "platform/draw/BMFont.h"

namespace platform_draw_tests {
namespace {

using platform::BMFont;

// Feeds font text straight to BMFont::parse, without an engine or files, and checks the parsed
// fields or the error text. Good input must return true and fill the line metrics, page names,
// glyphs and kernings. Bad input comes from a table of cases, each of which must return false with
// a message that names the line, or what is absent from the whole text.
TEST(BMFontParse, ReadsCommonPagesCharsAndKernings) {
    BMFont font;
    std::string error;
    ASSERT_TRUE(font.parse(kFontText, error)) << error;
    EXPECT_EQ(font.lineHeight, 20);
    EXPECT_EQ(font.base, 16);
    ASSERT_EQ(font.pageFiles.size(), 1u);
    EXPECT_EQ(font.pageFiles[0], "test.png");
    ASSERT_NE(font.glyph('A'), nullptr);
    EXPECT_EQ(font.glyph('A')->width, 8);
    EXPECT_EQ(font.glyph('A')->yoffset, 2);
    EXPECT_EQ(font.glyph('B')->x, 8);
    EXPECT_EQ(font.glyph(3)->xadvance, 6);
    // An unknown character gives a null glyph, so callers must check before reading it.
    EXPECT_EQ(font.glyph('z'), nullptr);
    // Kerning belongs to an ordered pair: A then B is -2, while B then A has no entry and gives 0.
    EXPECT_EQ(font.kerning('A', 'B'), -2);
    EXPECT_EQ(font.kerning('B', 'A'), 0);
}

// The carriage return must not stick to the last value of a line, or xadvance=5 would fail as a
// non-integer. The char line also leaves out page, which then reads as 0.
TEST(BMFontParse, AcceptsWindowsLineEndsAndNegativeOffsets) {
    BMFont font;
    std::string error;
    ASSERT_TRUE(
        font.parse("common lineHeight=9 base=7\r\npage id=0 file=\"p.png\"\r\n"
                   "char id=97 x=1 y=2 width=3 height=4 xoffset=-1 yoffset=-2 xadvance=5\r\n",
                   error))
        << error;
    EXPECT_EQ(font.glyph('a')->xoffset, -1);
    EXPECT_EQ(font.glyph('a')->page, 0);
}

struct Malformed {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::string text;
    std::string reason;  // a fragment of the error
};

class BMFontMalformed : public ::testing::TestWithParam<Malformed> {};

TEST_P(BMFontMalformed, FailsNamingTheLine) {
    BMFont font;
    std::string error;
    EXPECT_FALSE(font.parse(GetParam().text, error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

const std::string kHead = "common lineHeight=20 base=16 pages=1\npage id=0 file=\"test.png\"\n";

INSTANTIATE_TEST_SUITE_P(
    Lines, BMFontMalformed,
    ::testing::Values(
        Malformed{"NotANumber", kHead + "char id=65 x=zero y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n",
                  "line 3: char x=zero is not an integer"},
        Malformed{"MissingField", kHead + "\nchar id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0\n",
                  "line 4: char has no xadvance="},
        Malformed{"UnterminatedQuote", "info face=\"Broken\ncommon lineHeight=1 base=1\n",
                  "line 1: unterminated quote in 'face'"},
        Malformed{"BareWord", "common lineHeight=20 base\n", "line 1: 'base' is not key=value"},
        Malformed{"UnknownTag", kHead + "glyph id=65\n", "line 3: unknown tag 'glyph'"},
        Malformed{"TrailingJunk", "common lineHeight=20x base=16\n", "line 1: common lineHeight=20x is not an integer"},
        Malformed{"PageOutsideCount", "common lineHeight=20 base=16 pages=1\npage id=1 file=\"b.png\"\n",
                  "line 2: page id=1 is outside the 1 pages"},
        Malformed{"PageWithoutFile", "common lineHeight=20 base=16 pages=1\npage id=0\n", "line 2: page has no file="},
        Malformed{"CharOnMissingPage",
                  kHead + "char id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1 page=2\n",
                  "line 3: char id=65 is on page 2"},
        Malformed{"NoCommon", "page id=0 file=\"a.png\"\n", "no common line"},
        Malformed{"NoPage", "common lineHeight=20 base=16\n", "no page line"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform_draw_tests
