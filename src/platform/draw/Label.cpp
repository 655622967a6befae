// Label.cpp: lays the text out once per change into cached glyph quads; draws them as one batch
// per page.
#include "platform/draw/Label.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/draw/Renderer.h"

namespace platform {

// Turns a string and a bitmap font into positioned glyph quads and hands them to the draw context.
// Creation and the setters store their input and call layout(), which measures each line, sets the
// content size and refills glyphs_. draw() then only replays glyphs_ with the current colour, so a
// change to text, font or alignment stays invisible until layout() runs again.
std::shared_ptr<Label> Label::createWithBMFont(const std::string& fntName, const std::string& text,
                                               TextHAlignment align) {
    auto label = std::make_shared<Label>();
    label->fontName_ = fntName;
    label->font_ = engine().fonts().get(fntName);
    label->text_ = text;
    label->align_ = align;
    label->layout();
    return label;
}

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layout();
}

void Label::setAlignment(TextHAlignment a) {
    if (a == align_) return;
    align_ = a;
    layout();
}

// Quads are dropped first, so without a font the label ends up empty and zero-sized. Otherwise the
// lines are walked twice: once for their widths, then to place glyphs, since alignment needs the
// widest line.
void Label::layout() {
    glyphs_.clear();
    if (!font_) {
        setContentSize({});
        return;
    }
    std::vector<std::string> lines;
    // Empty text still yields one empty line, which keeps widths non-empty for the max_element
    // dereference below.
    for (size_t start = 0;;) {
        const size_t end = text_.find('\n', start);
        lines.push_back(text_.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Pen advances per byte: the kerning with the previous glyph, then the glyph's own advance.
    const auto advances = [this](const std::string& line, auto&& place) {
        int pen = 0, previous = -1;
        for (const char ch : line) {
            // The cast keeps bytes above 127 positive; previous uses -1 for "no glyph yet".
            const int code = static_cast<unsigned char>(ch);
            const BMGlyph* g = font_->glyph(code);
            if (!g) continue;
            if (previous >= 0) pen += font_->kerning(previous, code);
            place(*g, pen);
            pen += g->xadvance;
            previous = code;
        }
        return pen;
    };
    std::vector<int> widths;
    widths.reserve(lines.size());
    for (const std::string& line : lines) widths.push_back(advances(line, [](const BMGlyph&, int) {}));
    const int widest = *std::max_element(widths.begin(), widths.end());
    const float lineHeight = static_cast<float>(font_->lineHeight);
    const float height = lineHeight * static_cast<float>(lines.size());
    setContentSize({static_cast<float>(widest), height});
    for (size_t i = 0; i < lines.size(); ++i) {
        const float spare = static_cast<float>(widest - widths[i]);
        const float left = align_ == TextHAlignment::LEFT ? 0.f : align_ == TextHAlignment::CENTER ? spare / 2 : spare;
        // The y axis points up, so the first line starts at the full height: two lines of 20 have
        // tops at 40 and 20.
        const float top = height - lineHeight * static_cast<float>(i);
        advances(lines[i], [&](const BMGlyph& g, int pen) {
            // A glyph without area, such as a space, still moves the pen but adds no quad.
            if (g.width <= 0 || g.height <= 0) return;
            const Texture* page = font_->pages.at(g.page).get();
            const float w = static_cast<float>(g.width), h = static_cast<float>(g.height);
            const Rect src{{static_cast<float>(g.x), static_cast<float>(g.y)}, {w, h}};
            const Rect dst{{left + static_cast<float>(pen + g.xoffset), top - static_cast<float>(g.yoffset) - h},
                           {w, h}};
            glyphs_.push_back({page, src, dst});
        });
    }
}

void Label::draw(DrawContext& ctx, const Affine& world, uint8_t opacity) {
    const Color4B colour{colour_.r, colour_.g, colour_.b, opacity};
    for (const Placed& g : glyphs_) ctx.rect(g.texture, world, g.dst, g.src, colour);
}

}  // namespace platform
