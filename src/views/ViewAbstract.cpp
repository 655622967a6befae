// ViewAbstract.cpp: the overlay page, its touch claiming and its closing sequence.
#include "views/ViewAbstract.h"

#include <map>

#include "names/EventNames.h"
#include "names/NodeNames.h"
#include "platform/core/Engine.h"
#include "platform/core/Physics.h"
#include "platform/core/Scene.h"
#include "skins/FixedColours.h"
#include "views/PanelItems.h"

namespace views {

using platform::engine;

bool ViewAbstract::init() {
    if (!initWithColor(skins::fixed::opaque(skins::fixed::kBackground))) return false;

    const auto listener = platform::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Every touch is claimed, so nothing under an open view reacts.
    listener->onTouchBegan = [this](platform::Touch* touch, platform::EventTouch* event) {
        backDelegate(touch, event);
        return true;
    };
    listener->onTouchEnded = [this](platform::Touch* touch, platform::EventTouch* event) {
        buttonsDelegate(touch, event);
    };
    engine().events().addEventListenerWithSceneGraphPriority(listener, this);

    setLocalZOrder(100);
    viewLayout();
    return true;
}

void ViewAbstract::buttonsDelegate(platform::Touch*, platform::EventTouch*) {}

void ViewAbstract::backDelegate(platform::Touch* touch, platform::EventTouch*) {
    if (nodeNameAt(*touch) == names::node::kCloseButton) removeMe();
}

void ViewAbstract::viewLayout() {
    const platform::Size visible = engine().getVisibleSize();
    const platform::Vec2 origin = engine().getVisibleOrigin();
    const float side = visible.width;

    const auto grid = platform::LayerColor::create(skins::fixed::opaque(skins::fixed::kPanel), side, side);
    grid->setName(names::node::kOverlayGrid);
    grid->setPosition(origin.x + visible.width / 2 - side / 2, origin.y + visible.height / 2 - side / 2);
    addChild(grid, 110);
    panel = grid.get();

    addButton(*panel, "back.png", names::node::kCloseButton, 0.5f, {side / 2, 30}, 0.5f);
}

void ViewAbstract::removeMe() {
    // The parent may hold the last handle on this view.
    const auto keepAlive = shared_from_this();
    removeFromParent();
    std::map<std::string, bool> enable{{names::event::kEnableKey, true}};
    engine().events().dispatchCustomEvent(names::event::kEnableTouch, &enable);
}

std::string ViewAbstract::nodeNameAt(const platform::Touch& touch) const {
    const platform::Node* node = nodeAt(touch);
    return node ? node->getName() : std::string();
}

platform::Node* ViewAbstract::nodeAt(const platform::Touch& touch) const {
    const platform::Scene* scene = getScene();
    if (!scene || !scene->getPhysicsWorld()) return nullptr;
    // Touch locations and hit areas are both in scene coordinates; the view's opaque page hides
    // everything under it from the query.
    const platform::PhysicsBody* body = scene->getPhysicsWorld()->queryTap(*scene, touch.getLocation());
    return body ? body->getNode() : nullptr;
}

}  // namespace views
