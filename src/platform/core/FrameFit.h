// FrameFit.h: where the portrait frame sits in a window or canvas of any shape. Shared by the
// desktop window and the browser canvas, so both place the frame and map input the same way.
#pragma once

#include <optional>

#include "platform/core/Types.h"

namespace platform {

// A rectangle in whole drawable pixels, origin top left.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const PixelRect& o) const = default;
};

// The frame a drawable of this size starts with, its shape kept within the layout's designed
// range from 9:16 (tallest) to 3:4 (widest): the drawable itself inside that range; a taller one
// gives its full width and 16:9 of that in height (letterboxed); a wider one, landscape
// included, its full height and 3:4 of that in width (pillarboxed). Sides round to a pixel.
Size chooseFrame(Size drawable);

// The smallest frame the layout is made for.
inline constexpr Size kSmallestFrame{320, 480};

// A frame enlarged uniformly (rounded up to a pixel) until neither side is below the smallest;
// the frame itself when it is not. A small window then shows a smaller picture of this frame.
Size atLeastSmallest(Size frame);

// The frame scaled uniformly to fit the drawable and centred; the rest is bars. Empty when
// either size is not positive (a minimised window).
PixelRect fitFrame(Size frame, Size drawable);

// A drawable pixel in frame pixels, or nothing when it lies on a bar.
std::optional<Vec2> drawableToFrame(Vec2 drawablePixel, const PixelRect& fit, Size frame);

// A frame pixel in window coordinates: drawable pixels divided by the pixel ratio.
Vec2 frameToWindow(Vec2 framePixel, const PixelRect& fit, Size frame, float pixelRatio);

}  // namespace platform
