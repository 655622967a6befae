// Diamonds.h: the diamonds skin: items and marker drawn as an octagon that pulses.
#pragma once

#include "skins/SkinInterface.h"

namespace skins {

class Diamonds : public SkinInterface {
public:
    // The single instance, made on the first call and never destroyed.
    static Diamonds* getInstance();

    std::shared_ptr<platform::Sprite> generateItem(platform::Node* node) override;
    std::shared_ptr<platform::Sprite> generatePath(platform::Node* from, platform::Node* to) override;
    std::shared_ptr<platform::Sprite> generateRadar(platform::Node* item) override;
    virtual ~Diamonds();

private:
    Diamonds() = default;
};

}  // namespace skins
