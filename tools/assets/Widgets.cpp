// Widgets.cpp: round buttons, rating stars and crowns.
#include "Widgets.h"

#include <algorithm>

#include "Palette.h"
#include "Shapes.h"

namespace assets {

// Draws icons by stacking filled shapes, with later ones leaving a rim or border of the earlier
// showing. The discs take their size from the canvas width alone, so they need a square canvas,
// and stop 1 pixel short of its edge; the star and crown are placed by their arguments.
void buttonDisc(const Canvas& c) {
    cairo_t* cr = c.cr();
    const double h = c.width() / 2.0;
    const double rim = c.width() * 0.045;
    circlePath(cr, h, h, h - 1);
    c.colour(palette::ring);
    cairo_fill(cr);
    circlePath(cr, h, h, h - 1 - rim);
    c.colour(palette::white);
    cairo_fill(cr);
}

void colourDisc(const Canvas& c, const Rgb& colour) {
    const double h = c.width() / 2.0;
    circlePath(c.cr(), h, h, h - 1);
    c.colour(colour);
    cairo_fill(c.cr());
}

void ratingStar(const Canvas& c, double cx, double cy, double r, const Rgb& body, const Rgb& facet) {
    cairo_t* cr = c.cr();
    starPath(cr, cx, cy + r * 0.06, r, r * 0.52, 5, 0.3);
    c.colour(body);
    cairo_fill(cr);
    starPath(cr, cx, cy + r * 0.06, r * 0.55, r * 0.29, 5, 0.3);
    c.colour(facet);
    cairo_fill(cr);
}

void jewelCrown(const Canvas& c, double x, double y, double w, double h, bool jewels) {
    cairo_t* cr = c.cr();
    // A dark rim, stroked under the fill, keeps the crown apart from a gold or orange circle behind it.
    const double rim = std::max(1.5, w * 0.03);
    x += rim / 2;
    y += rim / 2;
    w -= rim;
    h -= rim;
    const double tip = w * 0.07;
    // Leaves room for the balls of radius tip at the left, right and top; the bottom has none, so
    // only one tip comes off the height.
    const double bx = x + tip, by = y + tip, bw = w - 2 * tip, bh = h - tip;
    crownPath(cr, bx, by, bw, bh);
    circlePath(cr, bx, by + bh * 0.18, tip);
    circlePath(cr, bx + bw / 2, by, tip);
    circlePath(cr, bx + bw, by + bh * 0.18, tip);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // A stroke is centred on its path, so at twice rim the gold fill hides the inner half and a
    // width of rim stays visible outside.
    cairo_set_line_width(cr, rim * 2);
    c.colour(palette::goldDark);
    cairo_stroke_preserve(cr);
    c.colour(palette::gold);
    cairo_fill(cr);
    const double bandTop = by + bh * 0.72;
    cairo_rectangle(cr, bx + bw * 0.06, bandTop, bw * 0.88, y + h - bandTop);
    c.colour(palette::goldDark);
    cairo_fill(cr);
    if (!jewels) return;
    // Jewels take up 60% of the band's height, centred at 0.3, 0.5 and 0.7 of bw.
    const double jr = (y + h - bandTop) * 0.3;
    const double jy = (bandTop + y + h) / 2;
    const Rgb stones[] = {palette::coral, palette::teal, palette::sky};
    for (int i = 0; i < 3; ++i) {
        circlePath(cr, bx + bw * (0.3 + 0.2 * i), jy, jr);
        c.colour(stones[i]);
        cairo_fill(cr);
    }
}

}  // namespace assets
