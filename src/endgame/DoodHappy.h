// DoodHappy.h: the happy character of the end panel.
#pragma once

#include <memory>

#include "endgame/DoodCharacter.h"

namespace endgame {

class DoodHappy : public DoodCharacter {
public:
    DoodHappy();
    ~DoodHappy() override = default;
    // Creates the character, loads its atlas into the shared cache and builds its frame lists.
    static std::shared_ptr<DoodHappy> createDude();
    static std::shared_ptr<DoodHappy> create();
    // The sprite-frame atlas its frames come from.
    static const char* atlas();
    std::string className() const override { return "DoodHappy"; }
};

}  // namespace endgame
