// Colours.h: the game's palette: the carrousel of the 26 colours it draws the board with, and the
// colours of the scores chart.
#pragma once

#include <vector>

#include "platform/core/Types.h"

namespace skins {

class Colours {
public:
    // A new list of the 26 carrousel colours, in order.
    static std::vector<platform::Color3B> getCarrousel();

    // The scores chart: its ground, its base line and the line of the record threshold.
    static platform::Color3B snowColor();
    static platform::Color3B coolGrayColor();
    static platform::Color3B charcoalColor();
};

}  // namespace skins
