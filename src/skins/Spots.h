// Spots.h: the spots skin: items and marker drawn as a white spot that pulses.
#pragma once

#include "skins/SkinInterface.h"

namespace skins {

class Spots : public SkinInterface {
public:
    // The single instance, made on the first call and never destroyed.
    static Spots* getInstance();

    std::shared_ptr<platform::Sprite> generateItem(platform::Node* node) override;
    std::shared_ptr<platform::Sprite> generatePath(platform::Node* from, platform::Node* to) override;
    std::shared_ptr<platform::Sprite> generateRadar(platform::Node* item) override;
    virtual ~Spots();

private:
    Spots() = default;
};

}  // namespace skins
