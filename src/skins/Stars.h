// Stars.h: the stars skin: items and marker drawn as a star that turns.
#pragma once

#include "skins/SkinInterface.h"

namespace skins {

class Stars : public SkinInterface {
public:
    // The single instance, made on the first call and never destroyed.
    static Stars* getInstance();

    std::shared_ptr<platform::Sprite> generateItem(platform::Node* node) override;
    std::shared_ptr<platform::Sprite> generatePath(platform::Node* from, platform::Node* to) override;
    std::shared_ptr<platform::Sprite> generateRadar(platform::Node* item) override;
    virtual ~Stars();

private:
    Stars() = default;
};

}  // namespace skins
