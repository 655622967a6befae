// GameFonts.h: the game's two bitmap fonts, sized to the places they are drawn.
#pragma once

#include "FontFiles.h"
#include "Output.h"

namespace assets {

// The text font (one for every bucket) and the numbers font (one per bucket, sized to the score circle).
void makeFonts(Output& out, const FontFiles& fonts);

}  // namespace assets
