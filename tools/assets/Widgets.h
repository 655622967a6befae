// Widgets.h: the look shared by every round button and icon.
#pragma once

#include "Canvas.h"

namespace assets {

// A white disc with a soft grey rim, filling a square canvas.
void buttonDisc(const Canvas& c);
// A filled disc of one colour, filling a square canvas.
void colourDisc(const Canvas& c, const Rgb& colour);
// A rounded five-point star in the box centred on (cx, cy) with outer radius r, with a lighter inner facet.
void ratingStar(const Canvas& c, double cx, double cy, double r, const Rgb& body, const Rgb& facet);
// A crown with three jewels in the box (x, y, w, h).
void jewelCrown(const Canvas& c, double x, double y, double w, double h, bool jewels);

}  // namespace assets
