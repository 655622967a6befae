// Doods.h: the three characters of the end panel, one row each: atlas, frame names, which frames
// walk and which close, and the speeds. A character is its row and the name the game gives it.
#pragma once

#include <memory>

#include "endgame/DoodCharacter.h"

namespace endgame {

inline constexpr DoodTraits kDoodSad{"DoodSad", "dood-sad.plist", "skeleton-walking_sad_%d.png", 0, 29, 31, 40, 0.08f,
                                     0.05f};
inline constexpr DoodTraits kDoodHappy{
    "DoodHappy", "dood-happy.plist", "skeleton-walking_oh_yeah_%d.png", 0, 29, 31, 58, 0.08f, 0.05f};
inline constexpr DoodTraits kDoodCrazy{
    "DoodCrazy", "dood-crazy.plist", "skeleton-walking_crazy_happy_%d.png", 0, 28, 30, 62, 0.08f, 0.08f};

// A character by name: its factories and atlas, all read from its row.
template <const DoodTraits& traits>
struct Dood {
    static std::shared_ptr<DoodCharacter> createDude() { return DoodCharacter::createDude(traits); }
    static std::shared_ptr<DoodCharacter> create() { return DoodCharacter::create(traits); }
    // The sprite-frame atlas its frames come from.
    static const char* atlas() { return traits.atlas; }
};

using DoodSad = Dood<kDoodSad>;
using DoodHappy = Dood<kDoodHappy>;
using DoodCrazy = Dood<kDoodCrazy>;

}  // namespace endgame
