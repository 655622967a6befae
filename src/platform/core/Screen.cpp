// Screen.cpp: the no-border fit of the design area on the frame, and pixel/design conversion.
#include "platform/core/Screen.h"

#include <algorithm>

namespace platform {

// Derives the scale, visible area and conversions on demand from the frame and design sizes, so a
// change to either takes effect at the next call. Without a design size, design units equal frame
// pixels at scale 1.
void Screen::setFrameSize(Size pixels) {
    frame_ = pixels;
}

void Screen::setDesignResolutionNoBorder(Size design) {
    // A size that is not positive leaves the earlier setting in place, as getScale divides by both
    // sides.
    if (design.width > 0.f && design.height > 0.f) design_ = design;
}

void Screen::clearDesignResolution() {
    design_.reset();
}

Size Screen::getDesignSize() const {
    return design_ ? *design_ : frame_;
}

float Screen::getScale() const {
    if (!design_) return 1.f;
    return std::max(frame_.width / design_->width, frame_.height / design_->height);
}

Size Screen::getVisibleSize() const {
    const float scale = getScale();
    return {frame_.width / scale, frame_.height / scale};
}

Vec2 Screen::getVisibleOrigin() const {
    const Size design = getDesignSize();
    const Size visible = getVisibleSize();
    // A 640 by 960 design on a 540 by 960 frame has scale 1, so 50 units are cut off on each side
    // and the origin is (50,0).
    return {(design.width - visible.width) * 0.5f, (design.height - visible.height) * 0.5f};
}

Vec2 Screen::pixelToDesign(Vec2 pixel) const {
    const float scale = getScale();
    const Vec2 origin = getVisibleOrigin();
    return {pixel.x / scale + origin.x, (frame_.height - pixel.y) / scale + origin.y};
}

Vec2 Screen::designToPixel(Vec2 design) const {
    return designToPixelTransform().apply(design);
}

Affine Screen::designToPixelTransform() const {
    const float scale = getScale();
    const Vec2 origin = getVisibleOrigin();
    // Solves pixelToDesign for the pixel; in that example design (50,960) lands on pixel (0,0).
    return {scale, 0, 0, -scale, -origin.x * scale, frame_.height + origin.y * scale};
}

}  // namespace platform
