// Skeleton.cpp: bones as outlined round strokes, a big skull, ribs, pelvis; the far limbs a shade darker.
#include "Skeleton.h"

#include <cmath>
#include <numbers>

#include "Palette.h"
#include "Shapes.h"

namespace assets {

namespace {

// Paints one pose back to front with cairo: far arm and leg, pelvis, near leg, ribs, shoulder bar,
// skull, near arm, so later parts cover what lies behind them. Torso, arms and skull use a system
// with its origin at the hips that turns with the lean; the legs stay outside that turn. The
// helpers share the context's path and source, and finish each path with a fill or stroke that
// clears it for the next.
constexpr double pi = std::numbers::pi;
constexpr double outline = 2.0;

struct Pt {
    double x, y;
};

void source(cairo_t* cr, const Rgb& c) {
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

// Angle 0 points straight down because y grows downwards, and a positive angle moves towards +x:
// from (0, 0), pi/2 and length 10 give (10, 0).
Pt along(Pt from, double angle, double length) {
    return {from.x + length * std::sin(angle), from.y + length * std::cos(angle)};
}

void bone(cairo_t* cr, Pt a, Pt b, double width, const Rgb& fill) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_set_line_width(cr, width + 2 * outline);
    source(cr, palette::ink);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, width);
    source(cr, fill);
    cairo_stroke(cr);
}

void knob(cairo_t* cr, Pt p, double r, const Rgb& fill) {
    circlePath(cr, p.x, p.y, r);
    source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, outline);
    source(cr, palette::ink);
    cairo_stroke(cr);
}

// Fills and outlines whatever path the caller has built, then clears it. The pen follows the
// transform in force here, so callers undo any scaling of the shape first.
void outlinedFill(cairo_t* cr, const Rgb& fill) {
    source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, outline);
    source(cr, palette::ink);
    cairo_stroke(cr);
}

// A limb from `root`; legs end in a foot pointing forward, arms in a little hand.
void limb(cairo_t* cr, Pt root, const Limb& l, double upper, double lower, bool leg, const Rgb& fill) {
    const Pt joint = along(root, l.upper, upper);
    // The lower angle adds to the upper one: 0.5 and -0.2 leave the lower bone at 0.3 from
    // straight down.
    const Pt end = along(joint, l.upper + l.lower, lower);
    bone(cr, root, joint, 4.5, fill);
    bone(cr, joint, end, 4.0, fill);
    if (leg) {
        // The stretch holds only while the foot's path is built. cairo_restore keeps the path, so
        // the outline drawn after it has even thickness instead of being widened 1.7 times
        // sideways.
        cairo_save(cr);
        cairo_translate(cr, end.x + 4, end.y + 1);
        cairo_scale(cr, 1.7, 1.0);
        circlePath(cr, 0, 0, 3.6);
        cairo_restore(cr);
        outlinedFill(cr, fill);
    } else {
        knob(cr, end, 3.6, fill);
    }
    knob(cr, joint, 2.8, fill);
}

void eyes(cairo_t* cr, Face face, double tear, double look) {
    // Face features centre on x = 2, a little towards +x, which puts the eyes at -7 and 11. look
    // shifts ey, so the tear moves with the eyes.
    const double ex = 9, ey = -2 + look;
    source(cr, palette::ink);
    switch (face) {
        case Face::smile:
            for (double s : {-1.0, 1.0}) {
                cairo_save(cr);
                cairo_translate(cr, 2 + s * ex, ey);
                cairo_scale(cr, 1.0, 1.2);
                circlePath(cr, 0, 0, 5.2);
                cairo_restore(cr);
            }
            cairo_fill(cr);
            break;
        case Face::sad:
            for (double s : {-1.0, 1.0}) {
                cairo_save(cr);
                cairo_translate(cr, 2 + s * ex, ey + 1.5);
                cairo_rotate(cr, s * 0.35);
                cairo_scale(cr, 1.2, 0.8);
                circlePath(cr, 0, 0, 5);
                cairo_restore(cr);
            }
            cairo_fill(cr);
            break;
        case Face::happy:
            cairo_set_line_width(cr, 3);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            for (double s : {-1.0, 1.0}) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, 2 + s * ex, ey + 2, 4.5, pi * 1.1, pi * 1.9);
            }
            cairo_stroke(cr);
            break;
        case Face::crazy:
            circlePath(cr, 2 - ex, ey, 6.2);
            circlePath(cr, 2 + ex, ey - 1, 4.2);
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 1, 1, 1);
            circlePath(cr, 2 - ex + 1.5, ey - 1.5, 1.8);
            circlePath(cr, 2 + ex + 1, ey - 2, 1.3);
            cairo_fill(cr);
            break;
    }
    if (tear >= 0) {
        const double ty = ey + 6 + tear * 14;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 2 + ex + 3, ty - 5);
        cairo_curve_to(cr, 2 + ex + 6.5, ty, 2 + ex + 6, ty + 3, 2 + ex + 3, ty + 3);
        cairo_curve_to(cr, 2 + ex, ty + 3, 2 + ex - 0.5, ty, 2 + ex + 3, ty - 5);
        cairo_close_path(cr);
        source(cr, palette::tear);
        cairo_fill(cr);
    }
}

void mouth(cairo_t* cr, Face face) {
    source(cr, palette::ink);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 2.2);
    switch (face) {
        case Face::smile:
            // With y down, these angles take the lower part of the circle. The arc needs an empty
            // path, which the nose's fill in skull leaves behind.
            cairo_arc(cr, 2, 11, 6, pi * 0.15, pi * 0.85);
            cairo_stroke(cr);
            break;
        case Face::sad:
            cairo_arc(cr, 2, 19, 5.5, pi * 1.2, pi * 1.8);
            cairo_stroke(cr);
            break;
        case Face::happy:
        case Face::crazy:
            cairo_new_sub_path(cr);
            cairo_arc(cr, 2, 12, 7.5, 0, pi);
            cairo_close_path(cr);
            cairo_fill(cr);
            if (face == Face::crazy) {
                cairo_save(cr);
                cairo_translate(cr, 5, 18);
                cairo_scale(cr, 1.0, 1.3);
                circlePath(cr, 0, 0, 3.4);
                cairo_restore(cr);
                source(cr, palette::coral);
                cairo_fill(cr);
            }
            break;
    }
    // Two teeth marks on the jaw line.
    source(cr, palette::ink);
    cairo_set_line_width(cr, 1.2);
    for (double tx : {-1.5, 5.5}) {
        cairo_move_to(cr, tx, 20.5);
        cairo_line_to(cr, tx, 23.5);
    }
    cairo_stroke(cr);
}

void skull(cairo_t* cr, const Pose& pose) {
    // Jaw, then the cranium over it.
    roundedRectPath(cr, -10, 8, 24, 17, 7);
    outlinedFill(cr, palette::bone);
    circlePath(cr, 0, -4, 21);
    outlinedFill(cr, palette::bone);
    if (pose.back) return;
    eyes(cr, pose.face, pose.tear, pose.look);
    // Nose.
    cairo_move_to(cr, 2, 5);
    cairo_line_to(cr, 0, 9);
    cairo_line_to(cr, 4, 9);
    cairo_close_path(cr);
    source(cr, palette::ink);
    cairo_fill(cr);
    mouth(cr, pose.face);
}

void ribcage(cairo_t* cr) {
    // Spine, then three pairs of ribs from it.
    bone(cr, {0, 0}, {0, -34}, 4, palette::bone);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Rows sit at y = -27, -20.5 and -14 with w = 12, 10.5 and 9. Left and right ribs share one
    // path, so neither side's ink covers the other's colour.
    for (int i = 0; i < 3; ++i) {
        const double y = -27 + i * 6.5;
        const double w = 12 - i * 1.5;
        for (double s : {-1.0, 1.0}) {
            cairo_move_to(cr, 0, y);
            cairo_curve_to(cr, s * w, y - 2, s * w, y + 4, s * w * 0.4, y + 5);
        }
        cairo_set_line_width(cr, 3.4 + 2 * outline);
        source(cr, palette::ink);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 3.4);
        source(cr, palette::bone);
        cairo_stroke(cr);
    }
}

void pelvis(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -10, -3);
    cairo_curve_to(cr, -10, 6, 10, 6, 10, -3);
    cairo_curve_to(cr, 6, -1, -6, -1, -10, -3);
    cairo_close_path(cr);
    outlinedFill(cr, palette::bone);
}

}  // namespace

void drawSkeleton(const Canvas& c, double x, double y, const Pose& p) {
    cairo_t* cr = c.cr();
    const Rgb far = palette::boneShade;
    // At rest the hips are at (60, 104) in the 120 by 160 frame; two 21 pixel leg bones hanging
    // straight end at y = 147, leaving room for the foot.
    const Pt hip{x + 60 + p.x, y + 104 + p.y};
    cairo_save(cr);
    // Turning on the spot squashes the whole figure about its middle.
    cairo_translate(cr, hip.x, 0);
    // Cairo applies the last transform first, so hip.x moves to 0, is scaled and moves back
    // unchanged. A negative spin mirrors the figure; 0 is not allowed, as cairo refuses a matrix
    // it cannot invert.
    cairo_scale(cr, p.spin, 1);
    cairo_translate(cr, -hip.x, 0);

    const double thigh = 21, shin = 21, upperArm = 16, foreArm = 15;
    // Far side first.
    cairo_save(cr);
    cairo_translate(cr, hip.x, hip.y);
    // Positive lean carries the shoulders towards +x. The arm root is in torso coordinates, so arm
    // angles count from the leaning torso, while leg angles count from the vertical.
    cairo_rotate(cr, p.lean);
    limb(cr, {-11, -30}, p.armFar, upperArm, foreArm, false, far);
    cairo_restore(cr);
    limb(cr, {hip.x - 5, hip.y + 1}, p.legFar, thigh, shin, true, far);

    cairo_save(cr);
    cairo_translate(cr, hip.x, hip.y);
    cairo_rotate(cr, p.lean);
    pelvis(cr);
    cairo_restore(cr);
    limb(cr, {hip.x + 5, hip.y + 1}, p.legNear, thigh, shin, true, palette::bone);

    cairo_save(cr);
    cairo_translate(cr, hip.x, hip.y);
    cairo_rotate(cr, p.lean);
    ribcage(cr);
    bone(cr, {-11, -30}, {11, -30}, 3.2, palette::bone);
    cairo_save(cr);
    cairo_translate(cr, 0, -36 + p.headDrop);
    // The tilt pivots at the neck; moving up 22 only afterwards makes the skull swing about that
    // point instead of its own centre.
    cairo_rotate(cr, p.headTilt);
    cairo_translate(cr, 0, -22);
    skull(cr, p);
    cairo_restore(cr);
    limb(cr, {11, -30}, p.armNear, upperArm, foreArm, false, palette::bone);
    cairo_restore(cr);
    cairo_restore(cr);
}

}  // namespace assets
