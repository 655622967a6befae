// DoodSad.cpp: the sad character's atlas, frame ranges and speeds.
#include "endgame/DoodSad.h"

namespace endgame {

namespace {
const DoodTraits kTraits{"dood-sad.plist", "skeleton-walking_sad_%d.png", 0, 29, 31, 40, 0.08f, 0.05f};
}

DoodSad::DoodSad() : DoodCharacter(kTraits) {}

std::shared_ptr<DoodSad> DoodSad::createDude() {
    return makeDude<DoodSad>();
}

const char* DoodSad::atlas() {
    return kTraits.atlas;
}

std::shared_ptr<DoodSad> DoodSad::create() {
    return platform::createNode<DoodSad>();
}

}  // namespace endgame
