// FontResourcesTest.cpp: both bitmap fonts draw every character the game shows, and the widest
// texts fit where they are placed.
#include <gtest/gtest.h>

#include "ResourceLookup.h"
#include "platform/draw/BMFont.h"

namespace resources_test {
namespace {

// Checks the metrics of the two bitmap fonts in every bucket, without drawing anything. Each test
// loads a font through load, which reports a missing or unreadable file itself, and then asks it
// for glyphs or sums a line's width with lineWidth. The text font is checked for coverage of the
// game's texts and for the width of the longest ones. The numbers font is checked against the size
// of the score circle's image.
const char* const kTextFont = "News-Gothic-MT-original-export.fnt";

// Code 3 is the bullet, which the font must supply as a glyph like any letter. A text shown by the
// game is only covered once it is listed here.
const char* const kGameTexts[] = {
    "HOW TO PLAY",
    "THE PURPOSE OF THE GAME IS \x03TO FILL UP THE GRID \n BASED ON 2 SIMPLES MOVES:",
    "HORIZONTAL AND VERTICAL: SKIP 2 DOTS \n\x03 DIAGONAL : SKIP 1 DOT",
    "SETTINGS",
    "MUSIC",
    "EFFECTS",
    "REMOVE MOST ADS",
    "ENABLE HINTS",
    "APPEARANCE",
    // Octal, since a hex escape would swallow the "A" that follows.
    "AUTOMATIC INGAME ADS WILL BE REDUCED \n WITHOUT \003AFFECTING ANY OF THE GAMEPLAY",
    "OUT OF UNDO!",
    "EARN ONE BY WATCHING AN AD!",
    "CONGRATULATIONS",
    "YOU EARNED",
    "UNDO",
    "NEW",
    "SCORE",
    "CURRENT:",
    "LAST:",
    "NEXT UNDO:",
    "NEXT FREE UNDO IN 00:12:34",
    "OUT OF MOVES",
    "THIS LOOKS HARD !",
    "OH BROTHER !",
    "NOT BAD !",
    "NICE !",
    "WELL DONE !",
    "AWESOME !",
    "IMPRESSIVE !",
    "ROCKSTAR !",
    "1.10",
    "0123456789:+",
};

// Failures are recorded with EXPECT, as a function that returns a value cannot use ASSERT, so the
// caller gets a font even when parsing failed.
platform::BMFont load(const std::string& bucket, const std::string& name) {
    platform::BMFont font;
    std::string error;
    const auto path = resolve(bucket, name);
    EXPECT_FALSE(path.empty()) << name << " in " << bucket;
    EXPECT_TRUE(font.parse(readAll(path), error)) << name << " in " << bucket << ": " << error;
    return font;
}

// Width of one line as a label lays it out.
int lineWidth(const platform::BMFont& font, const std::string& line) {
    int width = 0;
    // No character precedes the first, so -1 keeps it from being kerned. "100" sums three advances
    // and two kernings, for the pairs 1-0 and 0-0.
    int previous = -1;
    for (const unsigned char c : line) {
        const platform::BMGlyph* g = font.glyph(c);
        // A missing glyph makes the whole width -1, which callers must not take for a narrow line.
        if (g == nullptr) return -1;
        width += g->xadvance + (previous >= 0 ? font.kerning(previous, c) : 0);
        previous = c;
    }
    return width;
}

TEST(FontResourcesTest, TextFontDrawsEveryGameText) {
    for (const BucketInfo& b : allBuckets()) {
        const platform::BMFont font = load(b.name, kTextFont);
        for (const std::string text : kGameTexts) {
            for (const unsigned char c : text) {
                if (c == '\n') continue;
                EXPECT_NE(font.glyph(c), nullptr) << "code " << int(c) << " of \"" << text << "\" in " << b.name;
            }
        }
        // Code 3 sits between words of the rules texts and shows nothing: no pixels, no advance.
        ASSERT_NE(font.glyph(3), nullptr);
        EXPECT_EQ(font.glyph(3)->width, 0) << b.name;
        EXPECT_EQ(font.glyph(3)->height, 0) << b.name;
        EXPECT_EQ(font.glyph(3)->xadvance, 0) << b.name;
    }
}

struct Fit {
    const char* line;
    double scale;
    double maxWidth;  // design units
};

TEST(FontResourcesTest, WidestTextsFitWhereTheyAreDrawn) {
    const Fit fits[] = {
        {"THE PURPOSE OF THE GAME IS \x03TO FILL UP THE GRID ", 0.4, 300},  // panels 320 wide
        {" WITHOUT \x03"
         "AFFECTING ANY OF THE GAMEPLAY",
         0.4, 300},
        {"AUTOMATIC INGAME ADS WILL BE REDUCED ", 0.4, 300},
        {"HORIZONTAL AND VERTICAL: SKIP 2 DOTS ", 0.4, 300},
        {"CONGRATULATIONS", 1.0, 300},
        {"HOW TO PLAY", 1.0, 300},
        {"THIS LOOKS HARD !", 0.7, 300},
        {"00:02:07", 0.4, 80},  // the HUD clock
        {"100", 0.75, 44},      // the score over the 44 unit wide button
    };
    for (const BucketInfo& b : allBuckets()) {
        const platform::BMFont font = load(b.name, kTextFont);
        for (const Fit& f : fits) {
            const int width = lineWidth(font, f.line);
            // Catches the -1 of a missing glyph, which would otherwise pass the upper bound below.
            ASSERT_GT(width, 0) << f.line;
            // The limit has no density factor, so it is the same in every bucket: 300 units at
            // scale 0.4 allow a width of 750, and 44 at 0.75 allow 58.
            EXPECT_LE(width * f.scale, f.maxWidth) << "\"" << f.line << "\" at " << f.scale << " in " << b.name;
        }
    }
}

// "100" at 1.25 sits inside the score circle's inner disc (88% of the image, drawn at 0.5).
TEST(FontResourcesTest, NumbersFontFitsTheScoreCircle) {
    for (const BucketInfo& b : allBuckets()) {
        const platform::BMFont font = load(b.name, "numbers-export.fnt");
        for (const char c : std::string("0123456789")) EXPECT_NE(font.glyph(c), nullptr) << c << " in " << b.name;
        const PixelSize circle = pngSize(resolve(b.name, "gameovercircle.png"));
        // A circle image 200 wide gives an inner disc of 88, so "100" may measure from 28.16 to
        // 56.32 before scaling, and the line height at most 70.4.
        const double inner = circle.width * 0.5 * 0.88;
        const int width = lineWidth(font, "100");
        EXPECT_LE(width * 1.25, 0.8 * inner) << b.name;
        // This lower bound also fails when a digit is missing and the width is -1.
        EXPECT_GE(width * 1.25, 0.4 * inner) << "the score is lost in the circle in " << b.name;
        EXPECT_LE(font.lineHeight * 1.25, inner) << b.name;
    }
}

}  // namespace
}  // namespace resources_test
