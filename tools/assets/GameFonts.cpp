// GameFonts.cpp: picks the largest pixel sizes whose widest texts still fit, then bakes both fonts.
#include "GameFonts.h"

#include <iostream>
#include <stdexcept>

#include "BitmapFont.h"
#include "Buckets.h"
#include "Palette.h"

namespace assets {

namespace {

struct Fit {
    const char* text;
    double scale;
    double maxWidth;  // design units
};

// The widest texts at the scales they are drawn: panels are 320 units wide on the smallest screens,
// and the HUD places its labels at fixed offsets.
const Fit textFits[] = {
    {"THE PURPOSE OF THE GAME IS \x03TO FILL UP THE GRID ", 0.4, 300},
    {" BASED ON 2 SIMPLES MOVES:", 0.4, 300},
    {"HORIZONTAL AND VERTICAL: SKIP 2 DOTS ", 0.4, 300},
    {"\x03 DIAGONAL : SKIP 1 DOT", 0.4, 300},
    {"AUTOMATIC INGAME ADS WILL BE REDUCED ", 0.4, 300},
    {" WITHOUT \x03"
     "AFFECTING ANY OF THE GAMEPLAY",
     0.4, 300},
    {"EARN ONE BY WATCHING AN AD!", 0.4, 300},
    {"REMOVE MOST ADS", 0.4, 220},
    {"CONGRATULATIONS", 1.0, 300},
    {"HOW TO PLAY", 1.0, 300},
    {"OUT OF MOVES", 1.0, 300},
    {"OUT OF UNDO!", 1.0, 300},
    {"THIS LOOKS HARD !", 0.7, 300},
    {"IMPRESSIVE !", 0.7, 300},
    {"00:02:07", 0.4, 80},
    {"100", 0.75, 40},  // the score on the 44 unit wide HUD button
};

std::vector<FontChar> textChars() {
    // The rules texts hold code 3 between words (a mark of the original layout): it shows nothing.
    std::vector<FontChar> chars = {{3, kDrawnAsNothing}};
    for (int c = 32; c <= 126; ++c) chars.push_back({c, static_cast<FT_ULong>(c)});
    return chars;
}

std::vector<FontChar> numberChars() {
    std::vector<FontChar> chars;
    for (const char c : std::string(" !%+,-./0123456789:x")) chars.push_back({c, static_cast<FT_ULong>(c)});
    return chars;
}

bool fits(const FontRecipe& recipe, const Fit& fit) {
    return lineWidth(recipe, fit.text) * fit.scale <= fit.maxWidth;
}

template <typename Pred>
int largestSize(FontRecipe recipe, Pred ok) {
    for (recipe.size = 160; recipe.size >= 8; --recipe.size) {
        if (ok(recipe)) return recipe.size;
    }
    throw std::runtime_error("no size of " + recipe.faceName + " fits");
}

}  // namespace

void makeFonts(Output& out, const FontFiles& fonts) {
    // HUD captions are drawn untinted on the light background, so the text glyphs are dark grey.
    FontRecipe text{fonts.text(), "Roboto Condensed Bold", 0, textChars(), palette::caption};
    text.size = largestSize(text, [](const FontRecipe& s) {
        for (const Fit& f : textFits) {
            if (!fits(s, f)) return false;
        }
        return true;
    });
    std::cout << "text font: " << text.size << " px\n";
    bakeFont(out, text, "common", "News-Gothic-MT-original-export");

    for (const Bucket& b : buckets()) {
        // "100" at 1.25 spans 60% of the circle's inner disc (0.44 of the panel side at scale 0.5).
        const Fit hundred{"100", 1.25, 0.6 * 0.44 * b.narrowWidth};
        // Comfortaa's licence reserves its name for the font itself: the bitmap font made from it
        // carries a name of its own (the notice in NOTICE names where it comes from).
        FontRecipe numbers{fonts.rounded(), "Vorlen Numbers", 0, numberChars(), palette::white};
        numbers.size = largestSize(numbers, [&](const FontRecipe& s) { return fits(s, hundred); });
        std::cout << b.name << " numbers font: " << numbers.size << " px\n";
        bakeFont(out, numbers, b.name, "numbers-export");
    }
}

}  // namespace assets
