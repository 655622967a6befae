// Skin.h: a skin made from its look: the image of its items and marker, their scale at rest and
// the marker's animation. Every skin is one row of the skin table (SkinTable.cpp).
#pragma once

#include <memory>

#include "skins/SkinInterface.h"

namespace skins {

struct SkinLook {
    const char* image;                              // the items and the marker
    float scale;                                    // the items, and the marker at rest
    std::shared_ptr<platform::Action> (*marker)();  // the marker's endless animation
};

class Skin final : public SkinInterface {
public:
    explicit Skin(const SkinLook& look) : look_(look) {}

    std::shared_ptr<platform::Sprite> generateItem(platform::Node* node) override;
    std::shared_ptr<platform::Sprite> generatePath(platform::Node* from, platform::Node* to) override;
    std::shared_ptr<platform::Sprite> generateRadar(platform::Node* item) override;

private:
    const SkinLook& look_;
};

// The markers' animations. Scale to 0.4 and back to 0.33, twice, 0.3 s a step, forever:
std::shared_ptr<platform::Action> pulse();
// Clockwise, 35 degrees a second, forever:
std::shared_ptr<platform::Action> turn();

// The skins by name. Each single instance is made on its first call (copying the carrousel then)
// and never destroyed.
struct Spots {
    static Skin* getInstance();
};
struct Stars {
    static Skin* getInstance();
};
struct Diamonds {
    static Skin* getInstance();
};

}  // namespace skins
