// ContactSheet.cpp: tiles on a mid grey so that white, tinted art shows.
#include "ContactSheet.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "Canvas.h"
#include "Palette.h"
#include "Text.h"

namespace assets {

// Places picture i at column i % 10 and row i / 10, each cell being a tile with a label strip
// below it. Every PNG is read back from disk, scaled to fit and captioned with its path and pixel
// size, so one unreadable picture stops the sheet before it is written.
void writeContactSheet(const std::string& root, const std::vector<std::string>& pngs, const FontFiles& fonts,
                       const std::string& file) {
    const int tile = 220, label = 34, columns = 10;
    const int rows = static_cast<int>((pngs.size() + columns - 1) / columns);
    Canvas sheet(columns * tile, rows * (tile + label));
    cairo_t* cr = sheet.cr();
    sheet.colour(rgb(60, 64, 72));
    cairo_paint(cr);
    for (size_t i = 0; i < pngs.size(); ++i) {
        const double x = static_cast<double>(i % columns) * tile;
        const double y = static_cast<double>(i / columns) * (tile + label);
        cairo_rectangle(cr, x + 4, y + 4, tile - 8, tile - 8);
        sheet.colour(i % 2 == 0 ? rgb(150, 156, 168) : rgb(140, 146, 158));
        cairo_fill(cr);
        const std::string path = root + "/" + pngs[i];
        // Cairo returns an error surface rather than null on failure, so the status has to be
        // checked. The holder releases the surface on the throw as well.
        std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> image(
            cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy);
        if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) {
            throw std::runtime_error("cannot read back " + path);
        }
        const int w = cairo_image_surface_get_width(image.get());
        const int h = cairo_image_surface_get_height(image.get());
        // Large pictures shrink to 204 pixels and small ones grow at most fourfold: a 16 x 16
        // image is drawn at 64 x 64, not 204.
        const double fit = std::min({(tile - 16.0) / w, (tile - 16.0) / h, 4.0});
        // Without save and restore, each tile's shift and scale would add to the next one's.
        cairo_save(cr);
        cairo_translate(cr, x + (tile - w * fit) / 2, y + (tile - h * fit) / 2);
        cairo_scale(cr, fit, fit);
        cairo_set_source_surface(cr, image.get(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        sheet.colour(palette::white);
        drawTextCentred(sheet, fonts.text(), pngs[i], 11, x + tile / 2.0, y + tile + 9);
        drawTextCentred(sheet, fonts.text(), std::to_string(w) + " x " + std::to_string(h), 11, x + tile / 2.0,
                        y + tile + 24);
    }
    sheet.writePng(file);
}

}  // namespace assets
