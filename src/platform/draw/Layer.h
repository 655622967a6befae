// Layer.h: the plain layer (draws nothing) and the colour layer (an RGBA rectangle placed by
// its lower-left corner).
#pragma once

#include <memory>

#include "platform/core/Node.h"

namespace platform {

class Layer : public Node {
public:
    static std::shared_ptr<Layer> create();
    const char* kind() const override { return "Layer"; }
};

class LayerColor : public Layer {
public:
    // Full window (design) size when no size is given.
    static std::shared_ptr<LayerColor> create(Color4B colour);
    static std::shared_ptr<LayerColor> create(Color4B colour, float width, float height);
    const char* kind() const override { return "ColourLayer"; }
    // Initialisers for subclasses; the size defaults to the visible design area's full extent.
    bool initWithColor(Color4B colour);
    bool initWithColor(Color4B colour, float width, float height);
    void draw(DrawContext& ctx, const Affine& world, uint8_t opacity) override;
    bool paintsOver(const Rect& view, const Affine& world, uint8_t opacity) const override;
};

}  // namespace platform
