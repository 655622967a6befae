// PanelItems.cpp: panel builders; a button's hit area is attached after scaling so that it keeps the size asked for.
#include "views/PanelItems.h"

#include "platform/core/Physics.h"
#include "skins/FixedColours.h"

namespace views {

platform::Label* addLabel(platform::Node& panel, const std::string& text, float scale, platform::Vec2 position,
                          platform::TextHAlignment align, const char* font) {
    const auto label = platform::Label::createWithBMFont(font, text, platform::TextHAlignment::LEFT);
    label->setAlignment(align);
    label->setScale(scale);
    label->setPosition(position);
    label->setColor(skins::fixed::kText);
    panel.addChild(label);
    return label.get();
}

void fitWidth(platform::Label& label, const float width) {
    const float drawn = label.getContentSize().width * label.getScaleX();
    if (drawn > width) label.setScale(label.getScaleX() * width / drawn);
}

platform::Sprite* addPicture(platform::Node& panel, const std::string& image, float scale, platform::Vec2 position) {
    const auto picture = platform::Sprite::create(image);
    picture->setScale(scale);
    picture->setPosition(position);
    panel.addChild(picture);
    return picture.get();
}

platform::Sprite* addButton(platform::Node& panel, const std::string& image, const std::string& name, float scale,
                            platform::Vec2 position, float boxFraction) {
    const auto button = platform::Sprite::create(image);
    button->setScale(scale);
    button->setPosition(position);
    button->setName(name);
    // The body follows scale changes made after it is attached, so attach it last.
    button->setPhysicsBody(platform::PhysicsBody::createBox(button->getContentSize() * boxFraction, 1));
    panel.addChild(button, kButtonZOrder);
    return button.get();
}

}  // namespace views
