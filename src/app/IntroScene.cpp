// IntroScene.cpp: the intro overlay's one picture in the middle of the visible area.
#include "app/IntroScene.h"

#include "platform/core/Engine.h"
#include "platform/draw/Preload.h"
#include "platform/draw/Sprite.h"

namespace app {

namespace {

// Builds a layer holding one centred picture, whose file name is shared by preload() and init() so
// that the image queued early is the one shown later.
const char* const kPicture = "logo_tagline@2x.png";

}  // namespace

void IntroScene::preload(platform::Preload& preload) {
    preload.image(kPicture);
}

std::shared_ptr<IntroScene> IntroScene::create() {
    return platform::createNode<IntroScene>();
}

bool IntroScene::init() {
    if (!platform::Layer::init()) return false;
    const platform::Size visible = platform::engine().getVisibleSize();
    const platform::Vec2 origin = platform::engine().getVisibleOrigin();
    auto picture = platform::Sprite::create(kPicture);
    picture->setAnchorPoint({0.5f, 0.5f});
    picture->setScale(0.5f);
    // The origin is added because the visible area need not start at 0, 0: origin (0, 64) and size
    // 960 x 512 give (480, 320).
    picture->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    addChild(picture, 0);
    return true;
}

}  // namespace app
