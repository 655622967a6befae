// DoodSad.h: the sad character of the end panel.
#pragma once

#include <memory>

#include "endgame/DoodCharacter.h"

namespace endgame {

class DoodSad : public DoodCharacter {
public:
    DoodSad();
    ~DoodSad() override = default;
    // Creates the character, loads its atlas into the shared cache and builds its frame lists.
    static std::shared_ptr<DoodSad> createDude();
    static std::shared_ptr<DoodSad> create();
    // The sprite-frame atlas its frames come from.
    static const char* atlas();
    std::string className() const override { return "DoodSad"; }
};

}  // namespace endgame
