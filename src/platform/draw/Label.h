// Label.h: a bitmap-font label. Lines break only at line feeds; each line is aligned left,
// centred or right within the widest line.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Node.h"
#include "platform/draw/BMFont.h"

namespace platform {

enum class TextHAlignment { LEFT, CENTER, RIGHT };

class Label : public Node {
public:
    // Never null: a missing font logs and gives a label that draws nothing.
    static std::shared_ptr<Label> createWithBMFont(const std::string& fntName, const std::string& text,
                                                   TextHAlignment align = TextHAlignment::LEFT);
    Label();
    const char* kind() const override { return "Label"; }
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setAlignment(TextHAlignment a);
    TextHAlignment getAlignment() const { return align_; }
    const std::string& getFontName() const { return fontName_; }
    // Glyph quads of the current text (laid out once per change).
    size_t glyphCount() const { return glyphs_.size(); }
    void draw(DrawContext& ctx, const Affine& world, uint8_t opacity) override;

private:
    void layout();
    struct Placed {
        const Texture* texture;
        Rect src;  // texture pixels
        Rect dst;  // content space, y up
    };
    std::shared_ptr<BMFont> font_;
    std::string fontName_;
    std::string text_;
    TextHAlignment align_ = TextHAlignment::LEFT;
    std::vector<Placed> glyphs_;
};

}  // namespace platform
