// Text.h: text drawn into an image with a FreeType face through cairo.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

#include "Canvas.h"

namespace assets {

// Draws `text` at `size` pixels so that its ink box is centred on (cx, cy); fills with the current source.
void drawTextCentred(const Canvas& canvas, FT_Face face, const std::string& text, double size, double cx, double cy);
// Width of the ink box of `text` at `size`.
double textInkWidth(const Canvas& canvas, FT_Face face, const std::string& text, double size);

}  // namespace assets
