// DrawContext.cpp: maps quads to window pixels and batches runs that share a texture and blend.
#include <algorithm>

#include "platform/draw/Renderer.h"

namespace platform {

// Collects quads as pixel-space vertices and triangle indices, and hands them to the renderer in
// runs. rect() works out corners and texture coordinates for quad(), which calls flush() first
// when the texture or blend differs from the pending run. A run otherwise waits for a flush()
// call, so its texture must stay alive until then. Each quad also adds the on-screen part of its
// bounding box to the total behind fill().
void DrawContext::quad(const Texture* texture, const Affine& world, const Vec2 corners[4], const Vec2 uvs[4],
                       Color4B colour, BlendFunc blend) {
    if (!vertices_.empty() && (texture != texture_ || !(blend == blend_))) flush();
    texture_ = texture;
    blend_ = blend;
    const Affine toPixel = worldToPixel_ * world;
    const int base = static_cast<int>(vertices_.size());
    // These starting values make a quad wholly off the output measure zero: past the right edge,
    // left stays at the output width.
    float left = output_.width, top = output_.height, right = 0, bottom = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = toPixel.apply(corners[i]);
        vertices_.push_back({p.x, p.y, colour.r, colour.g, colour.b, colour.a, uvs[i].x, uvs[i].y});
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // The two triangles share the diagonal 0-2; with four vertices already pending they are 4,5,6
    // and 4,6,7.
    for (const int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    ++quads_;
    const float width = std::min(right, output_.width) - std::max(left, 0.f);
    const float height = std::min(bottom, output_.height) - std::max(top, 0.f);
    if (width > 0 && height > 0) coveredPixels_ += static_cast<double>(width) * height;
}

double DrawContext::fill() const {
    const double frame = static_cast<double>(output_.width) * output_.height;
    // Overlaps count each time, so two quads covering the whole output give 2.
    return frame > 0 ? coveredPixels_ / frame : 0;
}

void DrawContext::rect(const Texture* texture, const Affine& world, Rect dst, Rect src, Color4B colour,
                       BlendFunc blend) {
    const float x0 = dst.origin.x, y0 = dst.origin.y;
    const float x1 = x0 + dst.size.width, y1 = y0 + dst.size.height;
    const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    const Size space = texture ? texture->size() : Size{};
    if (space.width > 0 && space.height > 0) {
        // For a texture 200 wide, x 50 and width 100 give u from 0.25 to 0.75.
        u0 = src.origin.x / space.width;
        u1 = (src.origin.x + src.size.width) / space.width;
        v0 = src.origin.y / space.height;
        v1 = (src.origin.y + src.size.height) / space.height;
    }
    // Content space is y up, texture rows run down: the bottom corners take the bottom texture row.
    const Vec2 uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    quad(texture, world, corners, uvs, colour, blend);
}

void DrawContext::flush() {
    if (vertices_.empty()) return;
    renderer_->drawTriangles(texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                             static_cast<int>(indices_.size()), blend_);
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
}

}  // namespace platform
