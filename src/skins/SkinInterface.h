// SkinInterface.h: a drawing style of the board: the item of a visited dot, the path segment
// between two dots and the animated current-position marker.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Types.h"

namespace platform {
class Action;
class Node;
class Sprite;
}  // namespace platform

namespace skins {

class SkinInterface {
public:
    // A new item sprite for the tapped grid dot, not yet placed, carrying its hit area.
    virtual std::shared_ptr<platform::Sprite> generateItem(platform::Node* node) = 0;
    // A new path segment from the previous item to the tapped grid dot, not yet placed.
    virtual std::shared_ptr<platform::Sprite> generatePath(platform::Node* from, platform::Node* to) = 0;
    // A new animated marker on the item, not yet placed, carrying a hit area the board moves away.
    virtual std::shared_ptr<platform::Sprite> generateRadar(platform::Node* item) = 0;

    // Rotation in degrees (clockwise positive) that turns +x onto v.
    float pointToDegrees(platform::Vec2 v) const;
    const std::vector<platform::Color3B>& getColours() const { return colours; }

protected:
    SkinInterface();
    // The parts every skin shares; a skin differs only in its image, scales and marker animation.
    std::shared_ptr<platform::Sprite> makeItem(const platform::Node* node, const std::string& image, float scale) const;
    std::shared_ptr<platform::Sprite> makePath(const platform::Node* from, const platform::Node* to) const;
    static std::shared_ptr<platform::Sprite> makeRadar(const platform::Node* item, const std::string& image,
                                                       float scale, std::shared_ptr<platform::Action> animation);
    // The skin's own copy of the carrousel, taken once at construction.
    std::vector<platform::Color3B> colours;
};

}  // namespace skins
