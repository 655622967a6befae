// CheckBox.cpp: a background sprite with a cross sprite shown while selected; its own swallowing
// touch listener toggles it when a touch that began on it also ends on it.
#include "platform/draw/CheckBox.h"

#include "platform/core/Engine.h"
#include "platform/core/Events.h"
#include "platform/draw/Sprite.h"

namespace platform {

std::shared_ptr<CheckBox> CheckBox::create(const std::string& backgroundImage, const std::string& crossImage) {
    auto box = std::make_shared<CheckBox>();
    if (!box->init(backgroundImage, crossImage)) return nullptr;
    return box;
}

CheckBox::CheckBox() {
    setAnchorPoint({0.5f, 0.5f});
}

CheckBox::~CheckBox() {
    // A box dropped without cleanup must not leave the dispatcher a listener owned by a dead node.
    if (listener_ && listener_->isRegistered() && Engine::exists()) engine().events().removeEventListener(listener_);
}

bool CheckBox::init(const std::string& backgroundImage, const std::string& crossImage) {
    backgroundName_ = backgroundImage;
    crossName_ = crossImage;
    background_ = Sprite::create(backgroundImage);
    cross_ = Sprite::create(crossImage);
    const Size size = background_->getContentSize();
    setContentSize(size);
    for (const auto& sprite : {background_, cross_}) {
        sprite->setPosition(size.width / 2, size.height / 2);
        addChild(sprite);
    }
    cross_->setVisible(selected_);

    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* touch, EventTouch*) { return hit(touch->getLocation()); };
    listener_->onTouchEnded = [this](Touch* touch, EventTouch*) {
        if (!hit(touch->getLocation())) return;
        const auto keepAlive = shared_from_this();  // the callback may remove the box
        setSelected(!selected_);
        if (callback_) callback_(this, selected_ ? EventType::SELECTED : EventType::UNSELECTED);
    };
    return true;
}

void CheckBox::setSelected(bool s) {
    selected_ = s;
    cross_->setVisible(s);
}

void CheckBox::onEnter() {
    Node::onEnter();
    // Cleanup drops the listener; a box added again gets it back, never twice.
    if (!listener_->isRegistered()) engine().events().addEventListenerWithSceneGraphPriority(listener_, this);
}

bool CheckBox::hit(Vec2 world) const {
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return Rect{{0, 0}, getContentSize()}.contains(convertToNodeSpace(world));
}

}  // namespace platform
