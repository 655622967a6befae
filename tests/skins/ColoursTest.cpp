// ColoursTest.cpp: the carrousel's order and values.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "skins/Colours.h"

using platform::Color3B;
using skins::Colours;

namespace {

// Pins the colour list that the skins tint from, entry by entry, and the three chart colours that
// must stay out of it. The lists are compared in order, so swapping two colours fails just as a
// changed value does.
TEST(Colours, CarrouselHoldsTheTwentySixColoursInOrder) {
    const std::vector<Color3B> expected = {
        {141, 218, 247}, {99, 161, 247},  {112, 219, 219}, {67, 114, 170},  {103, 153, 170}, {99, 214, 74},
        {126, 242, 124}, {77, 226, 140},  {176, 226, 172}, {134, 198, 124}, {233, 87, 95},   {241, 167, 162},
        {255, 95, 154},  {205, 92, 92},   {240, 128, 128}, {255, 99, 71},   {207, 100, 235}, {229, 180, 235},
        {140, 93, 228},  {139, 102, 139}, {204, 153, 204}, {191, 95, 255},  {205, 171, 45},  {248, 197, 143},
        {247, 145, 55},  {199, 63, 23},
    };
    const std::vector<Color3B> carrousel = Colours::getCarrousel();
    // The size is asserted first because back() on an empty vector is undefined.
    ASSERT_EQ(carrousel.size(), 26u);
    EXPECT_EQ(carrousel.back(), (Color3B{199, 63, 23}));
    EXPECT_EQ(carrousel, expected);
}

TEST(Colours, EveryCallHandsOutItsOwnList) {
    std::vector<Color3B> mine = Colours::getCarrousel();
    // Blackening the first entry of one list must not show in the list the next call returns.
    mine[0] = Color3B::black();
    EXPECT_EQ(Colours::getCarrousel()[0], (Color3B{141, 218, 247}));
}

// The scores chart draws with these three beside the carrousel, which holds none of them.
TEST(Colours, TheChartColoursStandApartFromTheCarrousel) {
    const std::vector<Color3B> carrousel = Colours::getCarrousel();
    // Each pair holds the colour the code returns and the value expected of it.
    const std::pair<Color3B, Color3B> cases[] = {
        {Colours::snowColor(), {255, 250, 250}},
        {Colours::coolGrayColor(), {118, 122, 133}},
        {Colours::charcoalColor(), {54, 69, 79}},
    };
    for (const auto& [colour, expected] : cases) {
        EXPECT_EQ(colour, expected);
        // A count of 0 means that no carrousel entry equals the chart colour.
        EXPECT_EQ(std::count(carrousel.begin(), carrousel.end(), colour), 0);
    }
}

}  // namespace
