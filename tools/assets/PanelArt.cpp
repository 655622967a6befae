// PanelArt.cpp: pictures placed on the square panels, sized per bucket to the narrowest panel (side s).
#include <algorithm>
#include <cmath>
#include <numbers>

#include "Art.h"
#include "Palette.h"
#include "Shapes.h"
#include "Text.h"
#include "Widgets.h"

namespace assets {

namespace {

constexpr double pi = std::numbers::pi;

// One small board card of n x n dots with a jump from cell `from` to cell `to` (column, row from the top).
void jumpCard(const Canvas& c, double x, double y, double side, int n, std::pair<int, int> from,
              std::pair<int, int> to) {
    cairo_t* cr = c.cr();
    roundedRectPath(cr, x, y, side, side, side * 0.08);
    c.colour(palette::white);
    cairo_fill(cr);
    const double cell = side / n;
    auto centre = [&](std::pair<int, int> p) {
        return std::pair{x + (p.first + 0.5) * cell, y + (p.second + 0.5) * cell};
    };
    for (int col = 0; col < n; ++col) {
        for (int row = 0; row < n; ++row) {
            const auto [cx, cy] = centre({col, row});
            circlePath(cr, cx, cy, cell * 0.1);
        }
    }
    c.colour(palette::gridGrey);
    cairo_fill(cr);
    const auto [fx, fy] = centre(from);
    const auto [tx, ty] = centre(to);
    circlePath(cr, fx, fy, cell * 0.3);
    c.colour(palette::teal);
    cairo_fill(cr);
    cairo_set_line_width(cr, cell * 0.07);
    circlePath(cr, tx, ty, cell * 0.27);
    c.colour(palette::coral);
    cairo_stroke(cr);
    // The arrow bows to one side of the straight line so it clears the skipped dots.
    const double dx = tx - fx, dy = ty - fy;
    const double len = std::hypot(dx, dy);
    const double nx = dy / len, ny = -dx / len;
    const double bow = cell * 0.55;
    const double sx = fx + dx / len * cell * 0.38, sy = fy + dy / len * cell * 0.38;
    const double ex = tx - dx / len * cell * 0.45, ey = ty - dy / len * cell * 0.45;
    const double mx = (sx + ex) / 2 + nx * bow, my = (sy + ey) / 2 + ny * bow;
    cairo_set_line_width(cr, cell * 0.09);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, sx, sy);
    cairo_curve_to(cr, mx, my, mx, my, ex, ey);
    c.colour(palette::ink);
    cairo_stroke(cr);
    arrowHeadPath(cr, ex + dx / len * cell * 0.08, ey + dy / len * cell * 0.08, std::atan2(ey - my, ex - mx),
                  cell * 0.36);
    cairo_fill(cr);
}

void helpPicture(Output& out, const Bucket& b) {
    const double s = b.narrowWidth;
    // Drawn at 0.75 around 0.4 s: between the second rules text and the close button.
    const double half = std::min(0.3 * s - 20, 0.4 * s - 56);
    const int h = evenSize(2 * half / 0.75 * 0.95);
    const int w = evenSize(std::min(1.15 * s, 2.2 * h));
    Canvas c(w, h);
    const double side = std::min(h * 0.96, w * 0.46);
    const double gap = (w - 2 * side) / 3;
    const double top = (h - side) / 2;
    jumpCard(c, gap, top, side, 4, {0, 1}, {3, 1});
    jumpCard(c, 2 * gap + side, top, side, 4, {0, 3}, {2, 1});
    out.savePng(c, b.name + "/help-screen.png");
}

enum class Glyph { random, spot, star, diamond };

void drawGlyph(const Canvas& c, const FontFiles& fonts, Glyph glyph, int size) {
    cairo_t* cr = c.cr();
    const double h = size / 2.0;
    switch (glyph) {
        case Glyph::random: drawTextCentred(c, fonts.text(), "?", size * 0.56, h, h); return;
        case Glyph::spot: circlePath(cr, h, h, size * 0.22); break;
        case Glyph::star: starPath(cr, h, h + size * 0.02, size * 0.3, size * 0.15, 5, 0.3); break;
        case Glyph::diamond: polygonPath(cr, h, h, size * 0.27, 8, pi / 8); break;
    }
    cairo_fill(cr);
}

void radioButtons(Output& out, const FontFiles& fonts, const Bucket& b) {
    // Centres are 0.1 s apart, so each stays within 0.085 s.
    const int size = evenSize(0.085 * b.narrowWidth);
    const std::pair<Glyph, const char*> kinds[] = {
        {Glyph::random, "random"}, {Glyph::spot, "spot"}, {Glyph::star, "star"}, {Glyph::diamond, "diamond"}};
    for (const auto& [glyph, name] : kinds) {
        Canvas off(size, size);
        buttonDisc(off);
        off.colour(palette::midGrey);
        drawGlyph(off, fonts, glyph, size);
        out.savePng(off, b.name + "/" + name + "-unselected@2x.png");
        // Drawn over the unselected image: the same outer disc, opaque.
        Canvas on(size, size);
        colourDisc(on, palette::teal);
        on.colour(palette::white);
        drawGlyph(on, fonts, glyph, size);
        out.savePng(on, b.name + "/" + name + "-selected@2x.png");
    }
}

void rewardPicture(Output& out, const FontFiles& fonts, const Bucket& b) {
    const double s = b.narrowWidth;
    // Drawn at 0.5 around 0.35 s, between the plus button (0.65 s) and the close button.
    const double drawn = std::min({2 * (0.3 * s - 32), 2 * (0.35 * s - 50), 0.32 * s}) - 6;
    const int h = evenSize(2 * drawn);
    const int w = evenSize(h * 1.3);
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const double cardW = w * 0.78, cardH = h * 0.72;
    const double cx = w * 0.44, cy = h * 0.56;
    roundedRectPath(cr, cx - cardW / 2, cy - cardH / 2, cardW, cardH, h * 0.08);
    c.colour(palette::ring);
    cairo_fill(cr);
    const double rim = h * 0.025;
    roundedRectPath(cr, cx - cardW / 2 + rim, cy - cardH / 2 + rim, cardW - 2 * rim, cardH - 2 * rim, h * 0.08 - rim);
    c.colour(palette::white);
    cairo_fill(cr);
    const double t = cardH * 0.2;
    cairo_move_to(cr, cx - t * 0.8, cy - t);
    cairo_line_to(cr, cx + t * 1.1, cy);
    cairo_line_to(cr, cx - t * 0.8, cy + t);
    cairo_close_path(cr);
    c.colour(palette::teal);
    cairo_fill(cr);
    // The "+1" badge at the top right corner.
    const double br = h * 0.22;
    const double bx = w - br - 2, by = br + 2;
    circlePath(cr, bx, by, br);
    c.colour(palette::coral);
    cairo_fill(cr);
    c.colour(palette::white);
    drawTextCentred(c, fonts.rounded(), "+1", br * 0.95, bx, by);
    out.savePng(c, b.name + "/max.png");
}

void scoreCircle(Output& out, const Bucket& b) {
    // Drawn at 0.5: half the panel wide, room for the stars above and the rating below.
    const int size = evenSize(b.narrowWidth);
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double h = size / 2.0;
    cairo_set_line_width(cr, size * 0.025);
    circlePath(cr, h, h, h - 1 - size * 0.0125);
    c.colour(palette::white, 0.55);
    cairo_stroke(cr);
    circlePath(cr, h, h, h * 0.88);
    c.colour(palette::white);
    cairo_fill(cr);
    out.savePng(c, b.name + "/gameovercircle.png");
}

void bigCrown(Output& out, const Bucket& b) {
    const int w = evenSize(0.32 * b.narrowWidth);
    const int h = evenSize(w * 0.78);
    Canvas c(w, h);
    jewelCrown(c, 1, 1, w - 2, h - 2, true);
    out.savePng(c, b.name + "/megacrown@2x.png");
}

}  // namespace

void makePanelArt(Output& out, const FontFiles& fonts, const Bucket& bucket) {
    helpPicture(out, bucket);
    radioButtons(out, fonts, bucket);
    rewardPicture(out, fonts, bucket);
    scoreCircle(out, bucket);
    bigCrown(out, bucket);
}

}  // namespace assets
