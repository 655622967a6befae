// SkinTable.cpp: the rows of the skin table and the reading of a stored choice.
#include "skins/SkinTable.h"

#include <array>

#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace skins {

namespace {
// The single instance of the skin stored as `value`, made from its row on the first call.
template <Skins value>
Skin* instanceOf() {
    // Each template value has its own static, so there is one object per skin. It is built on
    // first use, and since nothing deletes it, the pointer stays valid until the program ends.
    static Skin* const instance = new Skin(skinFor(value).look);
    return instance;
}

// The table's column holds functions returning SkinInterface*, and a pointer to a function
// returning Skin* does not convert to that type, so this wrapper converts the result instead.
template <Skins value>
SkinInterface* interfaceOf() {
    return instanceOf<value>();
}

// Row order matters: drawableSkins drops row 0 and defaultSkin takes row 1, so the random choice
// must stay first and the default second. The array size has to grow with each added row.
const std::array<SkinEntry, 4> kTable{{
    {SkinRandom, "random", "random-unselected@2x.png", "random-selected@2x.png", {nullptr, 0.f, nullptr}, nullptr},
    {SkinSpots,
     "spot",
     "spot-unselected@2x.png",
     "spot-selected@2x.png",
     {"coloredot2@3x.png", 0.33f, &pulse},
     &interfaceOf<SkinSpots>},
    {SkinStars,
     "star",
     "star-unselected@2x.png",
     "star-selected@2x.png",
     {"starshape@3x.png", 0.4f, &turn},
     &interfaceOf<SkinStars>},
    {SkinDiamonds,
     "diamond",
     "diamond-unselected@2x.png",
     "diamond-selected@2x.png",
     {"octoshape@3x.png", 0.33f, &pulse},
     &interfaceOf<SkinDiamonds>},
}};
}  // namespace

// Goes through the same instanceOf as the table row, so callers here and callers of resolveSkin
// share one object.
Skin* Spots::getInstance() {
    return instanceOf<SkinSpots>();
}

Skin* Stars::getInstance() {
    return instanceOf<SkinStars>();
}

Skin* Diamonds::getInstance() {
    return instanceOf<SkinDiamonds>();
}

std::span<const SkinEntry> skinTable() {
    return kTable;
}

std::span<const SkinEntry> drawableSkins() {
    return skinTable().subspan(1);
}

const SkinEntry& defaultSkin() {
    return kTable[1];
}

// Compares the stored number with each row's value, not with its position: -1 finds the random
// row, while 7 matches nothing, is logged and yields the spots row. The reference points into the
// static table and does not expire.
const SkinEntry& skinFor(const int stored) {
    for (const SkinEntry& entry : kTable) {
        if (entry.value == stored) return entry;
    }
    platform::log("unknown skin %d in the settings, using %s", stored, defaultSkin().name);
    return defaultSkin();
}

SkinInterface* resolveSkin(const int stored, platform::Random& random) {
    const SkinEntry& entry = skinFor(stored);
    // Only the random row has no instance function, so a fixed choice returns here without using
    // up a random number.
    if (entry.instance) return entry.instance();
    const std::span<const SkinEntry> drawable = drawableSkins();
    // Relies on every row after the first having an instance function. With three such rows, a
    // draw of 8 gives index 2, the diamonds.
    return drawable[random.next() % drawable.size()].instance();
}

}  // namespace skins
