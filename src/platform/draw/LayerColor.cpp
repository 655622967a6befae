// LayerColor.cpp: one untextured quad of the content size. The colour's alpha is the layer's
// opacity, so fades act on it and it cascades like any node's.
#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/draw/Layer.h"
#include "platform/draw/Renderer.h"

namespace platform {

std::shared_ptr<LayerColor> LayerColor::create(Color4B colour) {
    auto layer = std::make_shared<LayerColor>();
    if (!layer->initWithColor(colour)) return nullptr;
    return layer;
}

std::shared_ptr<LayerColor> LayerColor::create(Color4B colour, float width, float height) {
    auto layer = std::make_shared<LayerColor>();
    if (!layer->initWithColor(colour, width, height)) return nullptr;
    return layer;
}

bool LayerColor::initWithColor(Color4B colour) {
    const Size win = engine().getWinSize();
    return initWithColor(colour, win.width, win.height);
}

bool LayerColor::initWithColor(Color4B colour, float width, float height) {
    colour_ = {colour.r, colour.g, colour.b};
    opacity_ = colour.a;
    setContentSize({width, height});
    return true;
}

bool LayerColor::paintsOver(const Rect& view, const Affine& world, uint8_t opacity) const {
    // Only an unrotated, fully opaque rectangle is simple to prove covering.
    if (opacity != 255 || world.b != 0.f || world.c != 0.f) return false;
    const Size s = getContentSize();
    const Vec2 a = world.apply({0, 0}), b = world.apply({s.width, s.height});
    const float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const float bottom = std::min(a.y, b.y), top = std::max(a.y, b.y);
    return left <= view.origin.x && bottom <= view.origin.y && right >= view.origin.x + view.size.width &&
           top >= view.origin.y + view.size.height;
}

void LayerColor::draw(DrawContext& ctx, const Affine& world, uint8_t opacity) {
    const Size s = getContentSize();
    ctx.rect(nullptr, world, {{0, 0}, s}, {}, {colour_.r, colour_.g, colour_.b, opacity});
}

}  // namespace platform
