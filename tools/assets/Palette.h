// Palette.h: the calm, light colours every picture is drawn with.
#pragma once

#include "Canvas.h"

namespace assets::palette {

// Compile-time colours shared by the drawing code and the font baking, given as red, green and
// blue from 0 to 255.
constexpr Rgb white = rgb(255, 255, 255);
// Also the base of the splash tints, which keep 16% of a colour: teal's red 86 becomes 247 - 161 *
// 0.16, about 221.
constexpr Rgb background = rgb(247, 247, 247);
constexpr Rgb gridGrey = rgb(200, 202, 208);
constexpr Rgb ring = rgb(214, 216, 222);
constexpr Rgb midGrey = rgb(168, 172, 180);
constexpr Rgb ink = rgb(72, 78, 92);
constexpr Rgb caption = rgb(104, 110, 122);
constexpr Rgb bone = rgb(252, 250, 244);
constexpr Rgb boneShade = rgb(222, 218, 206);
constexpr Rgb teal = rgb(86, 190, 178);
constexpr Rgb coral = rgb(244, 132, 118);
constexpr Rgb gold = rgb(247, 196, 78);
constexpr Rgb goldDark = rgb(226, 164, 46);
constexpr Rgb goldLight = rgb(252, 224, 140);
constexpr Rgb sky = rgb(110, 170, 230);
constexpr Rgb lilac = rgb(168, 140, 214);
constexpr Rgb indigo = rgb(104, 120, 200);
constexpr Rgb tear = rgb(120, 186, 240);

}  // namespace assets::palette
