// DoodCrazy.h: the crazy character of the end panel.
#pragma once

#include <memory>

#include "endgame/DoodCharacter.h"

namespace endgame {

class DoodCrazy : public DoodCharacter {
public:
    DoodCrazy();
    ~DoodCrazy() override = default;
    // Creates the character, loads its atlas into the shared cache and builds its frame lists.
    static std::shared_ptr<DoodCrazy> createDude();
    static std::shared_ptr<DoodCrazy> create();
    // The sprite-frame atlas its frames come from.
    static const char* atlas();
    std::string className() const override { return "DoodCrazy"; }
};

}  // namespace endgame
