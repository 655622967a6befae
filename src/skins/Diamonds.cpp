// Diamonds.cpp: images, scales and marker animation of the diamonds skin.
#include "skins/Diamonds.h"

#include "platform/draw/Sprite.h"

namespace skins {

namespace {
// Draws the diamonds skin through the shared builders of SkinInterface; items and marker use the
// same image and scale, while the path needs neither.
constexpr const char* kImage = "octoshape@3x.png";
constexpr float kScale = 0.33f;
}  // namespace

Diamonds* Diamonds::getInstance() {
    static Diamonds* const instance = new Diamonds();
    return instance;
}

Diamonds::~Diamonds() = default;

std::shared_ptr<platform::Sprite> Diamonds::generateItem(platform::Node* node) {
    return makeItem(node, kImage, kScale);
}

std::shared_ptr<platform::Sprite> Diamonds::generatePath(platform::Node* from, platform::Node* to) {
    return makePath(from, to);
}

std::shared_ptr<platform::Sprite> Diamonds::generateRadar(platform::Node* item) {
    // pulse() ends its round at 0.33, equal to kScale, so the marker repeats without a jump.
    return makeRadar(item, kImage, kScale, pulse());
}

}  // namespace skins
