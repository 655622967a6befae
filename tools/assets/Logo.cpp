// Logo.cpp: the word "Vorlen" over a short path of coloured dots, like a game in progress.
#include "Logo.h"

#include <algorithm>

#include "Palette.h"
#include "Shapes.h"
#include "Text.h"

namespace assets {

void drawLogo(const Canvas& c, const FontFiles& fonts, double x, double y, double w, double h) {
    cairo_t* cr = c.cr();
    const std::string word = "Vorlen";
    // Size the word to 86% of the width, capped by the height it may take.
    const double probe = 100;
    const double size = std::min(probe * w * 0.86 / textInkWidth(c, fonts.rounded(), word, probe), h * 0.78);
    const double wordY = y + h * 0.4;
    c.colour(palette::ink);
    drawTextCentred(c, fonts.rounded(), word, size, x + w / 2, wordY);

    const Rgb dots[] = {palette::teal, palette::gold, palette::coral, palette::sky, palette::lilac};
    const int n = 5;
    const double span = w * 0.5;
    const double r = std::min(h * 0.065, span / n * 0.28);
    const double lineY = y + h * 0.86;
    const double left = x + (w - span) / 2;
    cairo_set_line_width(cr, r * 0.7);
    cairo_move_to(cr, left, lineY);
    cairo_line_to(cr, left + span, lineY);
    c.colour(palette::ring);
    cairo_stroke(cr);
    for (int i = 0; i < n; ++i) {
        circlePath(cr, left + span * i / (n - 1), lineY, r);
        c.colour(dots[i]);
        cairo_fill(cr);
    }
}

}  // namespace assets
