// DoodCharacter.cpp: frame lists and the two animations of a walking character.
#include "endgame/DoodCharacter.h"

#include <cstdio>

#include "platform/core/Actions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace endgame {

bool DoodCharacter::init() {
    // No texture: nothing shows until an animation sets a frame.
    return true;
}

void DoodCharacter::loadAtlas() { platform::engine().spriteFrames().addSpriteFramesWithFile(spec_.atlas); }

std::vector<std::shared_ptr<platform::SpriteFrame>> DoodCharacter::framesFor(int first, int last) const {
    std::vector<std::shared_ptr<platform::SpriteFrame>> frames;
    for (int i = first; i <= last; ++i) {
        char name[128];
        std::snprintf(name, sizeof name, spec_.pattern, i);
        if (auto frame = frameCache_->getSpriteFrameByName(name)) {
            frames.push_back(std::move(frame));
        } else {
            // A damaged atlas shortens the animation rather than stopping the end panel.
            platform::log("character frame missing from %s: %s", spec_.atlas, name);
        }
    }
    return frames;
}

void DoodCharacter::setup() {
    frameCache_ = &platform::engine().spriteFrames();
    walkFrames_ = framesFor(spec_.walkFirst, spec_.walkLast);
    actionFrames_ = framesFor(spec_.actionFirst, spec_.actionLast);
}

void DoodCharacter::walk() {
    if (walkFrames_.empty()) return;
    auto walking =
        platform::Animate::create(platform::Animation::createWithSpriteFrames(walkFrames_, spec_.walkDelay, 1));
    walkAnimation_ = walking;
    runAction(std::move(walking));
}

void DoodCharacter::stopWalk() {
    const auto walking = walkAnimation_.lock();
    if (walking && !walking->isDone()) stopAction(walking.get());
    walkAnimation_.reset();
}

void DoodCharacter::action() {
    if (actionFrames_.empty()) return;
    runAction(
        platform::Animate::create(platform::Animation::createWithSpriteFrames(actionFrames_, spec_.actionDelay, 1)));
}

}  // namespace endgame
