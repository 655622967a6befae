// Skins.h: the player's stored skin choice.
#pragma once

namespace skins {

enum Skins : int {
    SkinRandom = -1,
    SkinSpots = 0,
    SkinStars = 1,
    SkinDiamonds = 2,
};

}  // namespace skins
