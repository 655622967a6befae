// Text.cpp: cairo font faces over FreeType faces, unhinted so that every run gives the same pixels.
#include "Text.h"

#include <cairo-ft.h>

namespace assets {

namespace {

// Measures and draws text through one shared setup: prepare sets face, size and font options on
// the canvas's context and returns the extents. Those settings stay on the context, and
// drawTextCentred relies on them when it builds the glyph path after measuring.
cairo_text_extents_t prepare(const Canvas& canvas, FT_Face face, const std::string& text, double size) {
    cairo_t* cr = canvas.cr();
    cairo_font_face_t* fontFace = cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_NO_HINTING);
    cairo_set_font_face(cr, fontFace);
    // The context holds its own reference to the face, so this one can go.
    cairo_font_face_destroy(fontFace);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    return extents;
}

}  // namespace

void drawTextCentred(const Canvas& canvas, FT_Face face, const std::string& text, double size, double cx, double cy) {
    const cairo_text_extents_t e = prepare(canvas, face, text, size);
    cairo_t* cr = canvas.cr();
    // Solves for the pen origin from the ink box: cx = 50, x_bearing = 2 and width = 20 give 38,
    // so the ink runs from 40 to 60.
    cairo_move_to(cr, cx - e.x_bearing - e.width / 2, cy - e.y_bearing - e.height / 2);
    cairo_text_path(cr, text.c_str());
    cairo_fill(cr);
}

double textInkWidth(const Canvas& canvas, FT_Face face, const std::string& text, double size) {
    return prepare(canvas, face, text, size).width;
}

}  // namespace assets
