// FrameFit.cpp: the frame chosen from a drawable, its centred fit, and the mapping through it.
#include "platform/core/FrameFit.h"

#include <algorithm>
#include <cmath>

namespace platform {

Size chooseFrame(Size drawable) {
    // Whole-pixel sides compared by cross-multiplication, so 9:16 and 3:4 themselves are inside.
    const double w = drawable.width, h = drawable.height;
    // A 1080x2400 drawable gives 21600 > 17280, so its frame is 1080x1920. The floor of 1 keeps a
    // very narrow drawable from rounding a side down to nothing.
    if (h * 9.0 > w * 16.0) return {drawable.width, std::max(1.f, std::round(drawable.width * 16.f / 9.f))};
    // A 1920x1080 drawable gives 7680 > 3240, so its frame is 810x1080.
    if (w * 4.0 > h * 3.0) return {std::max(1.f, std::round(drawable.height * 3.f / 4.f)), drawable.height};
    return drawable;
}

Size atLeastSmallest(Size frame) {
    if (frame.width <= 0.f || frame.height <= 0.f) return kSmallestFrame;
    // The side that falls short by the larger factor decides: 160x480 needs 2 and 1, so it becomes
    // 320x960.
    const float scale = std::max(kSmallestFrame.width / frame.width, kSmallestFrame.height / frame.height);
    if (scale <= 1.f) return frame;
    // The 0.01 absorbs float noise, so a product a hair above 480 doesn't round up to 481.
    return {std::ceil(frame.width * scale - 0.01f), std::ceil(frame.height * scale - 0.01f)};
}

PixelRect fitFrame(Size frame, Size drawable) {
    // A drawable side below 1 would truncate to 0 and leave the clamps below with an upper bound
    // under their lower one.
    if (frame.width <= 0.f || frame.height <= 0.f || drawable.width < 1.f || drawable.height < 1.f) return {};
    const auto dw = static_cast<int>(drawable.width), dh = static_cast<int>(drawable.height);
    const float scale = std::min(drawable.width / frame.width, drawable.height / frame.height);
    // Rounding may overshoot the limiting side by a fraction; that side always fills the drawable.
    const int w = std::clamp(static_cast<int>(std::lround(frame.width * scale)), 1, dw);
    const int h = std::clamp(static_cast<int>(std::lround(frame.height * scale)), 1, dh);
    // Integer halving puts the odd pixel of an uneven remainder in the right or bottom bar.
    return {(dw - w) / 2, (dh - h) / 2, w, h};
}

std::optional<Vec2> drawableToFrame(Vec2 p, const PixelRect& fit, Size frame) {
    if (fit.w <= 0 || fit.h <= 0) return std::nullopt;
    const float fx = p.x - static_cast<float>(fit.x), fy = p.y - static_cast<float>(fit.y);
    // The far edges are exclusive, so neighbouring pixels never both claim a boundary.
    if (fx < 0.f || fy < 0.f || fx >= static_cast<float>(fit.w) || fy >= static_cast<float>(fit.h)) {
        return std::nullopt;
    }
    return Vec2(fx * frame.width / static_cast<float>(fit.w), fy * frame.height / static_cast<float>(fit.h));
}

Vec2 frameToWindow(Vec2 f, const PixelRect& fit, Size frame, float pixelRatio) {
    // A zero or negative ratio counts as 1, which also keeps the division below defined.
    const float r = pixelRatio > 0.f ? pixelRatio : 1.f;
    return {(static_cast<float>(fit.x) + f.x * static_cast<float>(fit.w) / frame.width) / r,
            (static_cast<float>(fit.y) + f.y * static_cast<float>(fit.h) / frame.height) / r};
}

}  // namespace platform
