// Logo.h: the "Vorlen" word mark shared by the splash logo and the intro picture.
#pragma once

#include "Canvas.h"
#include "FontFiles.h"

namespace assets {

// Draws the word mark with its dotted path underline centred in the box (x, y, w, h).
void drawLogo(const Canvas& c, const FontFiles& fonts, double x, double y, double w, double h);

}  // namespace assets
