// BitmapFont.h: bakes a FreeType face into a text BMFont (.fnt) with one page of glyphs on alpha.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

#include "Canvas.h"
#include "Output.h"

namespace assets {

struct FontChar {
    int id;              // the code the game's texts use
    FT_ULong codepoint;  // the glyph of the face that draws it, or kDrawnAsNothing
};

// A code the texts hold that shows nothing: no pixels, no advance, no kerning.
constexpr FT_ULong kDrawnAsNothing = 0;

struct FontRecipe {
    FT_Face face;
    std::string faceName;
    int size;  // pixels per em
    std::vector<FontChar> chars;
    Rgb ink;  // glyph colour: labels left untinted show it, a black tint turns it black
};

// Width in pixels of one line as a label lays it out: the sum of advances and kernings.
int lineWidth(const FontRecipe& recipe, const std::string& line);
// Writes `folder/name.fnt` and its page `folder/name.png`.
void bakeFont(Output& out, const FontRecipe& recipe, const std::string& folder, const std::string& name);

}  // namespace assets
