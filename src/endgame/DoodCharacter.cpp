// DoodCharacter.cpp: frame lists and the two animations of a walking character.
#include "endgame/DoodCharacter.h"

#include <cstdio>

#include "platform/core/Actions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/draw/Animate.h"

namespace endgame {

// Turns one DoodTraits row into a playable character: the atlas goes into the shared frame cache,
// frames are looked up there by numbered name, and the resulting lists feed two animations.
// createDude keeps the order these steps need, since setup can only find frames whose atlas is
// already cached. A character from create alone has empty lists, so its walk and action do
// nothing.
std::shared_ptr<DoodCharacter> DoodCharacter::createDude(const DoodTraits& traits) {
    auto dude = create(traits);
    if (!dude) return nullptr;
    dude->loadAtlas();
    dude->setup();
    return dude;
}

std::shared_ptr<DoodCharacter> DoodCharacter::create(const DoodTraits& traits) {
    return platform::createNode<DoodCharacter>(traits);
}

bool DoodCharacter::init() {
    // No texture: nothing shows until an animation sets a frame.
    return true;
}

void DoodCharacter::loadAtlas() {
    platform::engine().spriteFrames().addSpriteFramesWithFile(traits_.atlas);
}

// Both ends count, so 31 to 40 asks for ten frames. Reads frameCache_, which setup must have set
// before calling.
std::vector<std::shared_ptr<platform::SpriteFrame>> DoodCharacter::framesFor(int first, int last) const {
    std::vector<std::shared_ptr<platform::SpriteFrame>> frames;
    for (int i = first; i <= last; ++i) {
        char name[128];
        std::snprintf(name, sizeof name, traits_.pattern, i);
        if (auto frame = frameCache_->getSpriteFrameByName(name)) {
            frames.push_back(std::move(frame));
        } else {
            // A damaged atlas shortens the animation rather than stopping the end panel.
            platform::log("character frame missing from %s: %s", traits_.atlas, name);
        }
    }
    return frames;
}

void DoodCharacter::setup() {
    frameCache_ = &platform::engine().spriteFrames();
    walkFrames_ = framesFor(traits_.walkFirst, traits_.walkLast);
    actionFrames_ = framesFor(traits_.actionFirst, traits_.actionLast);
}

void DoodCharacter::walk() {
    if (walkFrames_.empty()) return;
    auto walking =
        platform::Animate::create(platform::Animation::createWithSpriteFrames(walkFrames_, traits_.walkDelay, 1));
    // The weak reference is taken before the move below empties walking; stopWalk finds the action
    // through it.
    walkAnimation_ = walking;
    runAction(std::move(walking));
}

void DoodCharacter::stopWalk() {
    // With no walk started, or one already finished, there is nothing to stop and the call only
    // clears the reference.
    const auto walking = walkAnimation_.lock();
    if (walking && !walking->isDone()) stopAction(walking.get());
    walkAnimation_.reset();
}

void DoodCharacter::action() {
    if (actionFrames_.empty()) return;
    runAction(
        platform::Animate::create(platform::Animation::createWithSpriteFrames(actionFrames_, traits_.actionDelay, 1)));
}

}  // namespace endgame
