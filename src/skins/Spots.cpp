// Spots.cpp: images, scales and marker animation of the spots skin.
#include "skins/Spots.h"

#include "platform/draw/Sprite.h"

namespace skins {

namespace {
// Supplies the spots image and scale to the shared builders of SkinInterface, with the shared
// pulse as the marker's animation.
constexpr const char* kImage = "coloredot2@3x.png";
constexpr float kScale = 0.33f;
}  // namespace

Spots* Spots::getInstance() {
    // The static local is initialised once, even if several threads make the first call together;
    // later calls return the same pointer.
    static Spots* const instance = new Spots();
    return instance;
}

Spots::~Spots() = default;

std::shared_ptr<platform::Sprite> Spots::generateItem(platform::Node* node) {
    return makeItem(node, kImage, kScale);
}

std::shared_ptr<platform::Sprite> Spots::generatePath(platform::Node* from, platform::Node* to) {
    return makePath(from, to);
}

std::shared_ptr<platform::Sprite> Spots::generateRadar(platform::Node* item) {
    return makeRadar(item, kImage, kScale, pulse());
}

}  // namespace skins
