// Colours.cpp: the palette's values: the carrousel in order, then the colours of the scores chart.
#include "skins/Colours.h"

#include <array>

namespace skins {

namespace {
constexpr std::array<platform::Color3B, 26> kCarrousel{{
    {141, 218, 247},  // robin egg
    {99, 161, 247},   // pastel blue
    {112, 219, 219},  // turquoise
    {67, 114, 170},   // denim
    {103, 153, 170},  // steel blue
    {99, 214, 74},    // grass
    {126, 242, 124},  // pastel green
    {77, 226, 140},   // seafoam
    {176, 226, 172},  // pale green
    {134, 198, 124},  // money green
    {233, 87, 95},    // salmon
    {241, 167, 162},  // easter pink
    {255, 95, 154},   // pink
    {205, 92, 92},    // indian red
    {240, 128, 128},  // coral
    {255, 99, 71},    // tomato
    {207, 100, 235},  // pastel purple
    {229, 180, 235},  // pale purple
    {140, 93, 228},   // cool purple
    {139, 102, 139},  // plum
    {204, 153, 204},  // lavender
    {191, 95, 255},   // violet
    {205, 171, 45},   // mustard
    {248, 197, 143},  // pastel orange
    {247, 145, 55},   // mandarin
    {199, 63, 23},    // chili powder
}};
}  // namespace

std::vector<platform::Color3B> Colours::getCarrousel() {
    return {kCarrousel.begin(), kCarrousel.end()};
}

platform::Color3B Colours::snowColor() {
    return {255, 250, 250};
}
platform::Color3B Colours::coolGrayColor() {
    return {118, 122, 133};
}
platform::Color3B Colours::charcoalColor() {
    return {54, 69, 79};
}

}  // namespace skins
