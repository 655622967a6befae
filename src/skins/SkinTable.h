// SkinTable.h: every skin the player can choose, in the order the settings view shows them: the
// stored value, the name and images of its radio button, and the skin it makes. The settings
// view, the board's choice and the tests all read this table; a new skin is one more row.
#pragma once

#include <span>

#include "skins/Skin.h"
#include "skins/Skins.h"

namespace platform {
class Random;
}

namespace skins {

struct SkinEntry {
    Skins value;                  // stored under the "skin" setting
    const char* name;             // node name of its radio button
    const char* unselectedImage;  // the radio button's images
    const char* selectedImage;
    SkinLook look;                 // what the skin draws; no image for the random choice
    SkinInterface* (*instance)();  // the skin's single instance; null for the random choice
};

// Every choice, the random one first.
std::span<const SkinEntry> skinTable();
// The choices that are a skin of their own (all but the random one), in table order.
std::span<const SkinEntry> drawableSkins();
// The choice written on first launch and read in place of an unknown stored value.
const SkinEntry& defaultSkin();
// The entry of a stored value; an unknown value (a damaged or hand-edited file) is logged and
// read as the default.
const SkinEntry& skinFor(int stored);
// The skin a new board takes for a stored value: the random choice draws one of the drawable
// skins (a random number modulo their count).
SkinInterface* resolveSkin(int stored, platform::Random& random);

}  // namespace skins
