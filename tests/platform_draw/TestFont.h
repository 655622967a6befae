// TestFont.h: a small bitmap font whose glyphs are solid blocks of one colour each, so glyph
// placement can be read off the drawn frame.
#pragma once

#include <string>

#include "DrawFixture.h"
#include "platform/draw/Renderer.h"

namespace platform_draw_tests {

// 'A' red 8x10 (xoffset 1, yoffset 2, advance 10), 'B' green 6x12 (advance 8), ' ' advance 5,
// byte 3 blue 4x4 (advance 6); kerning A->B -2; line height 20.
inline const std::string kFontText =
    "info face=\"Test Face\" size=20 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
    "padding=0,0,0,0 spacing=1,1\n"
    "common lineHeight=20 base=16 scaleW=32 scaleH=16 pages=1 packed=0\n"
    "page id=0 file=\"test.png\"\n"
    "chars count=4\n"
    "char id=65 x=0 y=0 width=8 height=10 xoffset=1 yoffset=2 xadvance=10 page=0 chnl=15\n"
    "char id=66 x=8 y=0 width=6 height=12 xoffset=0 yoffset=0 xadvance=8 page=0 chnl=15\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=15\n"
    "char id=3 x=14 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=6 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=65 second=66 amount=-2\n";

inline Image fontPage() {
    Image page = solidImage(32, 16, {0, 0, 0, 0});
    fillBlock(page, 0, 0, 8, 10, kRed);
    fillBlock(page, 8, 0, 6, 12, kGreen);
    fillBlock(page, 14, 0, 4, 4, kBlue);
    return page;
}

}  // namespace platform_draw_tests
