// Screen.h: frame size, design resolution (no-border policy) and the visible part of the
// design area; converts between window pixels and design units.
#pragma once

#include <optional>

#include "platform/core/Types.h"

namespace platform {

class Screen {
public:
    void setFrameSize(Size pixels);
    Size getFrameSize() const { return frame_; }
    // No-border: the design area is scaled uniformly by the larger ratio so it covers the frame.
    void setDesignResolutionNoBorder(Size design);
    void clearDesignResolution();
    bool hasDesignResolution() const { return design_.has_value(); }
    // The design size (the frame size when none is set).
    Size getDesignSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Pixels per design unit.
    float getScale() const;
    // Window pixel (origin top left, y down) to design units (origin bottom left, y up).
    Vec2 pixelToDesign(Vec2 pixel) const;
    Vec2 designToPixel(Vec2 design) const;
    // Design units to pixels as an affine map (y flipped), for the renderer.
    Affine designToPixelTransform() const;
    float getContentScaleFactor() const { return contentScale_; }
    void setContentScaleFactor(float f) { contentScale_ = f; }

private:
    Size frame_{540, 960};
    std::optional<Size> design_;
    float contentScale_ = 1.f;
};

}  // namespace platform
