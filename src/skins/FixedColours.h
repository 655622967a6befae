// FixedColours.h: the colours of the palette that never change with the carrousel: backgrounds,
// panels, hint dots and text.
#pragma once

#include "platform/core/Types.h"

namespace skins::fixed {

// Behind the game screen, the views and the end panel, and the fade into the game.
inline constexpr platform::Color3B kBackground{247, 247, 247};
// The square panel of the views and of the end panel.
inline constexpr platform::Color3B kPanel{239, 239, 239};
// Hint dots on the cells one jump away.
inline constexpr platform::Color3B kHintDot{206, 206, 206};
// Every caption and number.
inline constexpr platform::Color3B kText{0, 0, 0};

// The colour as an opaque layer colour.
constexpr platform::Color4B opaque(platform::Color3B c) {
    return {c.r, c.g, c.b, 255};
}

}  // namespace skins::fixed
