// Shapes.cpp: geometry of the recurring shapes.
#include "Shapes.h"

#include <cmath>
#include <numbers>

namespace assets {

namespace {
// Each builder only appends a closed outline to the current cairo path; the caller sets the colour
// and then fills or strokes. Starting with a new sub-path keeps cairo from drawing a line from the
// previous point, so many shapes can be gathered and painted in one call. Angles are radians and,
// with y pointing down, grow clockwise on screen.
constexpr double pi = std::numbers::pi;
}

void circlePath(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * pi);
    cairo_close_path(cr);
}

// Four quarter arcs run clockwise from the top right, and cairo adds the straight edges between
// them. The radius must not exceed half the shorter side, or the arcs overlap.
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double round) {
    const int corners = points * 2;
    auto corner = [&](int i) {
        // Starting at -pi / 2 puts the first tip at the top. Five points give ten corners 36
        // degrees apart, with even indices on the outer radius and odd ones on the inner.
        const double a = -pi / 2 + i * pi / points;
        const double r = (i % 2 == 0) ? outer : inner;
        return std::pair{cx + r * std::cos(a), cy + r * std::sin(a)};
    };
    // Each corner is cut at `round` of the way to its neighbours and joined by a quadratic curve.
    auto lerp = [](std::pair<double, double> a, std::pair<double, double> b, double t) {
        return std::pair{a.first + (b.first - a.first) * t, a.second + (b.second - a.second) * t};
    };
    // Halved because both ends of an edge are cut: at round = 1 the cuts meet in its middle, and
    // at 0.3 each takes 15%.
    const double t = round * 0.5;
    cairo_new_sub_path(cr);
    for (int i = 0; i < corners; ++i) {
        // Adding corners before the modulo keeps the index from going negative: for i = 0 in a
        // five-pointed star it gives 9.
        const auto prev = corner((i + corners - 1) % corners);
        const auto here = corner(i);
        const auto next = corner((i + 1) % corners);
        const auto in = lerp(here, prev, t);
        const auto out = lerp(here, next, t);
        if (i == 0) {
            cairo_move_to(cr, in.first, in.second);
        } else {
            cairo_line_to(cr, in.first, in.second);
        }
        // Quadratic through the corner, written as the equivalent cubic.
        cairo_curve_to(cr, in.first + (here.first - in.first) * 2 / 3, in.second + (here.second - in.second) * 2 / 3,
                       out.first + (here.first - out.first) * 2 / 3, out.second + (here.second - out.second) * 2 / 3,
                       out.first, out.second);
    }
    cairo_close_path(cr);
}

void polygonPath(cairo_t* cr, double cx, double cy, double r, int sides, double phase) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < sides; ++i) {
        const double a = phase + i * 2 * pi / sides;
        // With no current point yet, the first cairo_line_to acts as a move.
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void crownPath(cairo_t* cr, double x, double y, double w, double h) {
    const double base = y + h;
    const double band = y + h * 0.72;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x + w * 0.06, band);
    cairo_line_to(cr, x, y + h * 0.18);
    cairo_line_to(cr, x + w * 0.30, y + h * 0.46);
    cairo_line_to(cr, x + w * 0.5, y);
    cairo_line_to(cr, x + w * 0.70, y + h * 0.46);
    cairo_line_to(cr, x + w, y + h * 0.18);
    cairo_line_to(cr, x + w * 0.94, band);
    cairo_line_to(cr, x + w * 0.94, base);
    cairo_line_to(cr, x + w * 0.06, base);
    cairo_close_path(cr);
}

void gearPath(cairo_t* cr, double cx, double cy, double inner, double outer, double hole, int teeth) {
    cairo_new_sub_path(cr);
    const double step = 2 * pi / teeth;
    // Half a tooth's angular width at the tip. Eight teeth give a step of 45 degrees and a half of
    // 9.9, so each tip spans 19.8 degrees.
    const double half = step * 0.22;
    auto at = [&](double r, double a) { cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a)); };
    for (int i = 0; i < teeth; ++i) {
        const double a = i * step;
        at(inner, a - step / 2 + half * 0.3);
        at(outer, a - half);
        at(outer, a + half);
        at(inner, a + step / 2 - half * 0.3);
    }
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    // Runs against the outline's direction, so the hole stays open under the winding rule too.
    cairo_arc_negative(cr, cx, cy, hole, 2 * pi, 0);
    cairo_close_path(cr);
}

void arrowHeadPath(cairo_t* cr, double x, double y, double a, double len) {
    const double spread = 0.5;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x - len * std::cos(a - spread), y - len * std::sin(a - spread));
    // The notch lies 0.6 len behind the tip while the barbs lie len * cos(0.5), about 0.88 len,
    // behind it, which gives the head its swept-back shape.
    cairo_line_to(cr, x - len * 0.6 * std::cos(a), y - len * 0.6 * std::sin(a));
    cairo_line_to(cr, x - len * std::cos(a + spread), y - len * std::sin(a + spread));
    cairo_close_path(cr);
}

}  // namespace assets
