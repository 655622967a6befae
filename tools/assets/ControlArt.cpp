// ControlArt.cpp: buttons and switches of the overlay views and the end panel.
#include "Art.h"
#include "Palette.h"
#include "Shapes.h"
#include "Text.h"
#include "Widgets.h"

namespace assets {

namespace {

// Draws each control on its own fixed-size canvas and saves it into common/, so one set serves all
// buckets and the calls in makeControlArt do not depend on each other. Within a picture order
// matters: the disc or track goes down first and the symbol is painted over it.
void closeButton(Output& out) {
    Canvas c(88, 88);
    cairo_t* cr = c.cr();
    buttonDisc(c);
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double a = 14;
    // The two strokes form separate subpaths, so one cairo_stroke draws the whole cross, from 30
    // to 58 on both axes.
    cairo_move_to(cr, 44 - a, 44 - a);
    cairo_line_to(cr, 44 + a, 44 + a);
    cairo_move_to(cr, 44 + a, 44 - a);
    cairo_line_to(cr, 44 - a, 44 + a);
    c.colour(palette::ink);
    cairo_stroke(cr);
    out.savePng(c, "common/back.png");
}

// The "on" switch is drawn over the "off" one, so both share one opaque track outline.
void toggle(Output& out, bool on) {
    const int w = 168, h = 88;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // A corner radius of half the track's height, here 42, makes both ends full half circles.
    roundedRectPath(cr, 2, 2, w - 4, h - 4, (h - 4) / 2.0);
    c.colour(on ? palette::teal : palette::ring);
    cairo_fill(cr);
    const double r = (h - 4) / 2.0 - 7;
    // The knob keeps 7 pixels to the track's edge on its own side. With r = 35 its centre is at x
    // 124 when on and 44 when off.
    const double x = on ? w - 2 - 7 - r : 2 + 7 + r;
    circlePath(cr, x, h / 2.0, r);
    c.colour(palette::white);
    cairo_fill(cr);
    out.savePng(c, on ? "common/toggle_on.png" : "common/toggle_off.png");
}

void plusButton(Output& out) {
    Canvas c(96, 96);
    cairo_t* cr = c.cr();
    colourDisc(c, palette::coral);
    cairo_set_line_width(cr, 10);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 48, 26);
    cairo_line_to(cr, 48, 70);
    cairo_move_to(cr, 26, 48);
    cairo_line_to(cr, 70, 48);
    c.colour(palette::white);
    cairo_stroke(cr);
    out.savePng(c, "common/plus.png");
}

// Generic round share icons with a letter.
void shareButton(Output& out, const FontFiles& fonts, const std::string& letter, const Rgb& colour,
                 const std::string& name) {
    Canvas c(96, 96);
    colourDisc(c, colour);
    // drawTextCentred takes no colour, so the letter's white must be set on the canvas after the
    // disc is drawn.
    c.colour(palette::white);
    drawTextCentred(c, fonts.text(), letter, 62, 48, 48);
    out.savePng(c, "common/" + name);
}

// Both stars use the same centre and radius, so a gold one exactly covers a grey one.
void stars(Output& out) {
    Canvas grey(88, 88);
    ratingStar(grey, 44, 44, 42, rgb(212, 214, 220), rgb(226, 228, 232));
    out.savePng(grey, "common/stargrey@2x.png");
    Canvas gold(88, 88);
    ratingStar(gold, 44, 44, 42, palette::gold, palette::goldLight);
    out.savePng(gold, "common/stargold@2x.png");
}

}  // namespace

void makeControlArt(Output& out, const FontFiles& fonts) {
    closeButton(out);
    toggle(out, false);
    toggle(out, true);
    plusButton(out);
    shareButton(out, fonts, "f", palette::indigo, "fbicon@3x.png");
    shareButton(out, fonts, "t", palette::sky, "twbutton@3x.png");
    stars(out);
}

}  // namespace assets
