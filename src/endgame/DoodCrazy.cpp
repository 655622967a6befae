// DoodCrazy.cpp: the crazy character's atlas, frame ranges and speeds.
#include "endgame/DoodCrazy.h"

namespace endgame {

namespace {
const DoodTraits kTraits{"dood-crazy.plist", "skeleton-walking_crazy_happy_%d.png", 0, 28, 30, 62, 0.08f, 0.08f};
}

DoodCrazy::DoodCrazy() : DoodCharacter(kTraits) {}

std::shared_ptr<DoodCrazy> DoodCrazy::createDude() {
    return makeDude<DoodCrazy>();
}

const char* DoodCrazy::atlas() {
    return kTraits.atlas;
}

std::shared_ptr<DoodCrazy> DoodCrazy::create() {
    return platform::createNode<DoodCrazy>();
}

}  // namespace endgame
