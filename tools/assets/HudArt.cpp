// HudArt.cpp: the game screen's buttons and icons (drawn at 0.45-0.5, 50-60 units apart).
#include <cmath>
#include <numbers>

#include "Art.h"
#include "Palette.h"
#include "Shapes.h"
#include "Text.h"
#include "Widgets.h"

namespace assets {

namespace {

// Draws six small pictures, each on its own canvas sized in pixels, and saves them under "common/"
// through the shared Output. No canvas state carries from one picture to the next, so their order
// is free. Only the help button needs a font.
constexpr double pi = std::numbers::pi;

void newButton(Output& out) {
    Canvas c(88, 88);
    cairo_t* cr = c.cr();
    buttonDisc(c);
    // A circular "again" arrow.
    const double r = 20;
    // Angle of the arrow's tip. The stroke stops 0.5 rad earlier, 10 units along a radius of 20,
    // which nearly matches the head's notch at 0.6 * 17 = 10.2 behind the tip, so the line does
    // not poke through the point.
    const double end = 1.62 * pi;
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_arc(cr, 44, 44, r, -0.28 * pi, end - 0.5);
    c.colour(palette::teal);
    cairo_stroke(cr);
    // Adding pi / 2 turns the radius angle into the tangent, the direction in which the arc
    // travels.
    arrowHeadPath(cr, 44 + r * std::cos(end), 44 + r * std::sin(end), end + pi / 2, 17);
    cairo_fill(cr);
    out.savePng(c, "common/new.png");
}

void emptyButton(Output& out) {
    Canvas c(88, 88);
    buttonDisc(c);
    out.savePng(c, "common/empty.png");
}

void starIcon(Output& out) {
    Canvas c(36, 36);
    ratingStar(c, 18, 18, 17, palette::gold, palette::goldLight);
    out.savePng(c, "common/star@2x.png");
}

void crownIcon(Output& out) {
    Canvas c(40, 32);
    jewelCrown(c, 1, 1, 38, 30, false);
    out.savePng(c, "common/crown@2x.png");
}

void helpButton(Output& out, const FontFiles& fonts) {
    Canvas c(96, 96);
    buttonDisc(c);
    c.colour(palette::ink);
    drawTextCentred(c, fonts.text(), "?", 58, 48, 48);
    out.savePng(c, "common/help.png");
}

void settingsButton(Output& out) {
    Canvas c(96, 96);
    cairo_t* cr = c.cr();
    buttonDisc(c);
    // Even-odd filling leaves the gear's inner circle open, so the disc shows through.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    gearPath(cr, 48, 48, 20, 28, 9, 8);
    c.colour(palette::ink);
    cairo_fill(cr);
    out.savePng(c, "common/settings.png");
}

}  // namespace

void makeHudArt(Output& out, const FontFiles& fonts) {
    newButton(out);
    emptyButton(out);
    starIcon(out);
    crownIcon(out);
    helpButton(out, fonts);
    settingsButton(out);
}

}  // namespace assets
