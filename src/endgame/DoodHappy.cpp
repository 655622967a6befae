// DoodHappy.cpp: the happy character's atlas, frame ranges and speeds.
#include "endgame/DoodHappy.h"

namespace endgame {

namespace {
const DoodTraits kTraits{"dood-happy.plist", "skeleton-walking_oh_yeah_%d.png", 0, 29, 31, 58, 0.08f, 0.05f};
}

DoodHappy::DoodHappy() : DoodCharacter(kTraits) {}

std::shared_ptr<DoodHappy> DoodHappy::createDude() {
    return makeDude<DoodHappy>();
}

const char* DoodHappy::atlas() {
    return kTraits.atlas;
}

std::shared_ptr<DoodHappy> DoodHappy::create() {
    return platform::createNode<DoodHappy>();
}

}  // namespace endgame
