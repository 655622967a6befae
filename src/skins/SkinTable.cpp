// SkinTable.cpp: the rows of the skin table and the reading of a stored choice.
#include "skins/SkinTable.h"

#include <array>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "skins/Diamonds.h"
#include "skins/Spots.h"
#include "skins/Stars.h"

namespace skins {

namespace {
// Turns a stored number into a skin: skinFor scans the table for it, and resolveSkin calls the
// row's instance function or, where that is null, draws among the drawable rows. The table holds
// functions rather than objects, so a skin is built when first asked for.
template <typename Skin>
SkinInterface* instanceOf() {
    return Skin::getInstance();
}

// Row order matters: drawableSkins drops row 0 and defaultSkin takes row 1, so the random row,
// with its null instance, must stay first.
const std::array<SkinEntry, 4> kTable{{
    {SkinRandom, "random", "random-unselected@2x.png", "random-selected@2x.png", nullptr},
    {SkinSpots, "spot", "spot-unselected@2x.png", "spot-selected@2x.png", &instanceOf<Spots>},
    {SkinStars, "star", "star-unselected@2x.png", "star-selected@2x.png", &instanceOf<Stars>},
    {SkinDiamonds, "diamond", "diamond-unselected@2x.png", "diamond-selected@2x.png", &instanceOf<Diamonds>},
}};
}  // namespace

std::span<const SkinEntry> skinTable() {
    return kTable;
}

std::span<const SkinEntry> drawableSkins() {
    return skinTable().subspan(1);
}

const SkinEntry& defaultSkin() {
    return kTable[1];
}

const SkinEntry& skinFor(const int stored) {
    for (const SkinEntry& entry : kTable) {
        if (entry.value == stored) return entry;
    }
    platform::log("unknown skin %d in the settings, using %s", stored, defaultSkin().name);
    return defaultSkin();
}

SkinInterface* resolveSkin(const int stored, platform::Random& random) {
    const SkinEntry& entry = skinFor(stored);
    if (entry.instance) return entry.instance();
    const std::span<const SkinEntry> drawable = drawableSkins();
    // With three drawable rows, a random 7 gives 7 % 3 = 1, the stars.
    return drawable[random.next() % drawable.size()].instance();
}

}  // namespace skins
