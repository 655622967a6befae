// SkinInterface.cpp: the angle helper and the construction shared by every skin.
#include "skins/SkinInterface.h"

#include <cmath>

#include "names/NodeNames.h"
#include "platform/core/Actions.h"
#include "platform/core/Engine.h"
#include "platform/core/Physics.h"
#include "platform/draw/Sprite.h"
#include "skins/Colours.h"

namespace skins {

namespace {
// Builds the three sprites a skin puts on the board and leaves placing them in the node tree to
// the caller. A random colour enters in makeItem; makePath and makeRadar copy the colour of the
// node they are given, so passing the item on keeps its path and marker in the same colour. The
// z-orders draw paths below items and items below the marker. Items and markers carry a physics
// body as their hit area, each kind with its own category, while paths carry none.
constexpr int kItemZ = 10;
constexpr int kRadarZ = 20;
constexpr int kPathZ = 0;
constexpr uint32_t kItemCategory = 2;
constexpr uint32_t kRadarCategory = 3;
constexpr float kPathScaleY = 0.5f;

// Half the image in each dimension, whatever the sprite's scale.
std::unique_ptr<platform::PhysicsBody> halfSizeBox(const platform::Sprite& sprite, uint32_t category) {
    // The content size leaves the sprite's scale out: a 60 by 40 image gives a 30 by 20 box even
    // when it is drawn at a third of its size.
    const platform::Size size = sprite.getContentSize();
    return platform::PhysicsBody::createBox(platform::Size(size.width / 2, size.height / 2), category);
}
}  // namespace

// makeItem takes a random number modulo the size of this list, so the carrousel must hold at least
// one colour.
SkinInterface::SkinInterface() : colours(Colours::getCarrousel()) {}

float SkinInterface::pointToDegrees(platform::Vec2 v) const {
    const float radians = std::atan2(v.y, v.x);
    // atan2 counts counterclockwise and sprite rotation clockwise, hence the negative factor: (1,
    // 0) gives 0 and (0, 1) gives -90.
    return static_cast<float>(static_cast<double>(radians) * -57.29577951308232);
}

std::shared_ptr<platform::Sprite> SkinInterface::makeItem(const platform::Node* node, const std::string& image,
                                                          float scale) const {
    // The remainder keeps the index inside the list: with 5 colours, a draw of 17 picks index 2.
    const auto index = platform::engine().random().next() % colours.size();
    auto item = platform::Sprite::create(image);
    item->setColor(colours[index]);
    item->setLocalZOrder(kItemZ);
    item->setScale(scale);
    item->setName(names::node::kBigDot);
    item->setPosition(node->getPosition());
    // Attached after setScale because a body follows later scale changes; attached earlier, the
    // hit area would shrink with the picture.
    item->setPhysicsBody(halfSizeBox(*item, kItemCategory));
    return item;
}

// Both positions are read as they stand, so the two nodes must share one coordinate space, and the
// segment must be added to that same space.
std::shared_ptr<platform::Sprite> SkinInterface::makePath(const platform::Node* from, const platform::Node* to) const {
    const platform::Vec2 start = from->getPosition();
    const platform::Vec2 end = to->getPosition();
    auto path = platform::Sprite::create("line@2x.png");
    const float width = path->getContentSize().width;
    // A missing image has no width: the segment then stays empty instead of infinitely wide.
    path->setScale(width > 0.f ? start.distance(end) / width : 0.f, kPathScaleY);
    // With the anchor in the middle of the left edge, the line turns about `start` and its
    // stretched length reaches `end`. From (10, 10) to (40, 50) the distance is 50, so an image 25
    // wide is scaled by 2 and rotated by about -53 degrees.
    path->setAnchorPoint({0.f, 0.5f});
    path->setRotation(pointToDegrees(end - start));
    path->setPosition(start);
    path->setLocalZOrder(kPathZ);
    path->setColor(from->getColor());
    return path;
}

std::shared_ptr<platform::Sprite> SkinInterface::makeRadar(const platform::Node* item, const std::string& image,
                                                           float scale, std::shared_ptr<platform::Action> animation) {
    auto radar = platform::Sprite::create(image);
    radar->setPosition(item->getPosition());
    radar->setScale(scale);
    radar->setLocalZOrder(kRadarZ);
    radar->setName(names::node::kRadar);
    radar->setColor(item->getColor());
    radar->setPhysicsBody(halfSizeBox(*radar, kRadarCategory));
    radar->runAction(std::move(animation));
    return radar;
}

}  // namespace skins
