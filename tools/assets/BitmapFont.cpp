// BitmapFont.cpp: unhinted glyph rendering, shelf packing into a power-of-two page, .fnt text.
#include "BitmapFont.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <stdexcept>

#include "Canvas.h"

namespace assets {

namespace {

// Bakes a recipe's characters into a page of tinted glyphs plus a text description, and measures
// lines with the same metrics. bakeFont renders the characters to alpha bitmaps, packs them,
// colours them onto a canvas and writes both outputs; lineWidth uses the same loading, rounding
// and kerning, so its sums agree with the baked numbers. Both work on the recipe's shared FT_Face:
// setSize must run first, and each loadGlyph replaces the contents of the face's glyph slot.
constexpr int padding = 2;  // transparent border around each glyph, so filtering never bleeds

// Width and height include the padding on both sides; a width of 0 marks a glyph without pixels,
// which pack leaves at 0, 0.
struct Rendered {
    int id = 0;
    int width = 0, height = 0;
    int xoffset = 0, yoffset = 0, xadvance = 0;
    std::vector<unsigned char> alpha;
    int x = 0, y = 0;  // place on the page
};

// FreeType's 26.6 values hold 64 units per pixel; adding 32 before the shift rounds to nearest, so
// 95 gives 1 and 96 gives 2.
int roundPixels(FT_Pos v) {
    return static_cast<int>((v + 32) >> 6);
}

void setSize(const FontRecipe& recipe) {
    if (FT_Set_Pixel_Sizes(recipe.face, 0, recipe.size) != 0) {
        throw std::runtime_error("cannot size " + recipe.faceName + " at " + std::to_string(recipe.size) + " px");
    }
}

FT_ULong codepointOf(const FontRecipe& recipe, int id) {
    for (const FontChar& c : recipe.chars) {
        if (c.id == id) return c.codepoint;
    }
    throw std::logic_error("character " + std::to_string(id) + " is not in the font " + recipe.faceName);
}

void loadGlyph(const FontRecipe& recipe, FT_ULong codepoint, bool render) {
    const FT_UInt index = FT_Get_Char_Index(recipe.face, codepoint);
    // Index 0 is the face's missing-glyph picture, which would otherwise be baked silently.
    if (index == 0) throw std::runtime_error(recipe.faceName + " has no glyph for U+" + std::to_string(codepoint));
    // Unhinted in both modes, so measuring without rendering yields the same advance as baking.
    const FT_Int32 flags = FT_LOAD_NO_HINTING | (render ? FT_LOAD_RENDER : 0);
    if (FT_Load_Glyph(recipe.face, index, flags) != 0) {
        throw std::runtime_error("cannot load U+" + std::to_string(codepoint) + " of " + recipe.faceName);
    }
}

int kerning(const FontRecipe& recipe, FT_ULong first, FT_ULong second) {
    if (!FT_HAS_KERNING(recipe.face) || first == kDrawnAsNothing || second == kDrawnAsNothing) return 0;
    FT_Vector k{};
    FT_Get_Kerning(recipe.face, FT_Get_Char_Index(recipe.face, first), FT_Get_Char_Index(recipe.face, second),
                   FT_KERNING_UNFITTED, &k);
    return roundPixels(k.x);
}

// With base 30 and bitmap_top 22, yoffset is 30 - 22 - 2 = 6: the offsets step back by the padding
// so the visible pixels stay in place.
Rendered render(const FontRecipe& recipe, const FontChar& c, int base) {
    Rendered r;
    r.id = c.id;
    if (c.codepoint == kDrawnAsNothing) return r;
    loadGlyph(recipe, c.codepoint, true);
    const FT_GlyphSlot slot = recipe.face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    r.xadvance = roundPixels(slot->advance.x);
    // A space has an advance but no bitmap, so the advance must be stored before this return.
    if (bm.width == 0 || bm.rows == 0) return r;
    r.width = static_cast<int>(bm.width) + 2 * padding;
    r.height = static_cast<int>(bm.rows) + 2 * padding;
    r.xoffset = slot->bitmap_left - padding;
    r.yoffset = base - slot->bitmap_top - padding;
    r.alpha.assign(static_cast<size_t>(r.width * r.height), 0);
    for (unsigned row = 0; row < bm.rows; ++row) {
        for (unsigned col = 0; col < bm.width; ++col) {
            // FreeType's rows are pitch bytes apart, which can be more than the bitmap's width.
            r.alpha[(row + padding) * r.width + col + padding] = bm.buffer[row * bm.pitch + col];
        }
    }
    return r;
}

// Shelf packing, tallest first; returns the page height used, or 0 when `width` is too narrow.
int pack(std::vector<Rendered*>& order, int width) {
    // At width 64, glyphs of 30x20, 30x18 and 10x12 land at (0,0), (30,0) and, since 60 + 10
    // exceeds 64, (0,20); the result is 32. Each call overwrites the places of the one before.
    int x = 0, y = 0, shelf = 0;
    for (Rendered* g : order) {
        if (g->width == 0) continue;
        if (g->width > width) return 0;
        if (x + g->width > width) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        g->x = x;
        g->y = y;
        x += g->width;
        shelf = std::max(shelf, g->height);
    }
    return y + shelf;
}

// Cairo stores colour premultiplied by alpha.
uint32_t premultiply(double channel, uint32_t alpha) {
    return static_cast<uint32_t>(std::lround(channel * static_cast<double>(alpha)));
}

int nextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p *= 2;
    return p;
}

}  // namespace

int lineWidth(const FontRecipe& recipe, const std::string& line) {
    setSize(recipe);
    int width = 0;
    FT_ULong previous = 0;
    // Each byte is one character id; unsigned keeps bytes above 127 from turning negative.
    for (const unsigned char ch : line) {
        const FT_ULong cp = codepointOf(recipe, ch);
        if (cp == kDrawnAsNothing) {
            // Forgetting the previous glyph stops kerning across a character that shows nothing.
            previous = 0;
            continue;
        }
        loadGlyph(recipe, cp, false);
        width += roundPixels(recipe.face->glyph->advance.x);
        if (previous != 0) width += kerning(recipe, previous, cp);
        previous = cp;
    }
    return width;
}

void bakeFont(Output& out, const FontRecipe& recipe, const std::string& folder, const std::string& name) {
    setSize(recipe);
    const FT_Size_Metrics& m = recipe.face->size->metrics;
    const int base = roundPixels(m.ascender);
    const int lineHeight = roundPixels(m.height);
    std::vector<Rendered> glyphs;
    for (const FontChar& c : recipe.chars) glyphs.push_back(render(recipe, c, base));

    std::vector<Rendered*> order;
    for (Rendered& g : glyphs) order.push_back(&g);
    // Sorts pointers only, so the char lines keep the recipe's order; stability makes equal
    // heights pack the same way every time.
    std::stable_sort(order.begin(), order.end(),
                     [](const Rendered* a, const Rendered* b) { return a->height > b->height; });
    // The smallest square-ish power-of-two page that holds every glyph.
    int pageW = 64, pageH = 0;
    // If width 64 needs height 70, that rounds to 128 and is refused; if 128 then needs 40, the
    // page is 128 x 64. The last width tried is 8192.
    for (;; pageW *= 2) {
        const int used = pack(order, pageW);
        if (used > 0 && nextPowerOfTwo(used) <= pageW) {
            pageH = nextPowerOfTwo(used);
            break;
        }
        if (pageW > 4096) throw std::runtime_error("glyphs of " + recipe.faceName + " do not fit a page");
    }

    Canvas page(pageW, pageH);
    // Cairo requires a flush before its pixels are touched directly and a mark_dirty afterwards.
    cairo_surface_flush(page.surface());
    unsigned char* data = cairo_image_surface_get_data(page.surface());
    const int stride = cairo_image_surface_get_stride(page.surface());
    for (const Rendered& g : glyphs) {
        for (int row = 0; row < g.height; ++row) {
            // The stride counts bytes, so the row offset is added before the cast and g.x, in
            // pixels, after it.
            auto* px = reinterpret_cast<uint32_t*>(data + (g.y + row) * stride) + g.x;
            for (int col = 0; col < g.width; ++col) {
                const uint32_t a = g.alpha[row * g.width + col];
                px[col] = (a << 24) | (premultiply(recipe.ink.r, a) << 16) | (premultiply(recipe.ink.g, a) << 8) |
                          premultiply(recipe.ink.b, a);
            }
        }
    }
    cairo_surface_mark_dirty(page.surface());
    out.savePng(page, folder + "/" + name + ".png");

    std::ostringstream fnt;
    fnt << "info face=\"" << recipe.faceName << "\" size=" << recipe.size
        << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=0,0\n";
    fnt << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << pageW << " scaleH=" << pageH
        << " pages=1 packed=0\n";
    fnt << "page id=0 file=\"" << name << ".png\"\n";
    fnt << "chars count=" << glyphs.size() << "\n";
    for (const Rendered& g : glyphs) {
        fnt << "char id=" << g.id << " x=" << g.x << " y=" << g.y << " width=" << g.width << " height=" << g.height
            << " xoffset=" << g.xoffset << " yoffset=" << g.yoffset << " xadvance=" << g.xadvance
            << " page=0 chnl=15\n";
    }
    std::vector<std::string> kerns;
    // Tries every ordered pair, since kerning of a, b can differ from b, a; lines carry ids, not
    // codepoints.
    for (const FontChar& a : recipe.chars) {
        for (const FontChar& b : recipe.chars) {
            const int amount = kerning(recipe, a.codepoint, b.codepoint);
            if (amount != 0) {
                kerns.push_back("kerning first=" + std::to_string(a.id) + " second=" + std::to_string(b.id) +
                                " amount=" + std::to_string(amount) + "\n");
            }
        }
    }
    if (!kerns.empty()) {
        fnt << "kernings count=" << kerns.size() << "\n";
        for (const std::string& k : kerns) fnt << k;
    }
    out.saveText(folder + "/" + name + ".fnt", fnt.str());
}

}  // namespace assets
