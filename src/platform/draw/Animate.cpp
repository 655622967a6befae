// Animate.cpp: frame animation on a sprite.
#include "platform/draw/Animate.h"

#include <algorithm>
#include <cmath>

#include "platform/draw/Sprite.h"

namespace platform {

std::shared_ptr<Animation> Animation::createWithSpriteFrames(std::vector<std::shared_ptr<SpriteFrame>> frames,
                                                             float delay, unsigned loops) {
    auto animation = std::make_shared<Animation>();
    animation->frames = std::move(frames);
    animation->delayPerUnit = delay;
    animation->loops = loops;
    return animation;
}

std::shared_ptr<Animate> Animate::create(std::shared_ptr<Animation> animation) {
    if (!animation) return nullptr;
    return std::make_shared<Animate>(std::move(animation));
}

// The base class is initialised before animation_, so the duration is read before the pointer is
// moved from.
Animate::Animate(std::shared_ptr<Animation> animation)
    : ActionInterval(animation ? animation->duration() : 0.f), animation_(std::move(animation)) {}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No real index equals -1, so the first update after a restart sets its frame even if that
    // frame was the last one shown.
    lastIndex_ = -1;
    const auto* sprite = dynamic_cast<Sprite*>(target);
    // Taken anew at every start; stays null for a target that isn't a Sprite, and stop() then
    // restores nothing.
    original_ = sprite ? sprite->getSpriteFrame() : nullptr;
}

void Animate::stop() {
    if (animation_ && animation_->restoreOriginalFrame && original_) {
        if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setSpriteFrame(original_);
    }
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite || !animation_ || animation_->frames.empty()) return;
    const size_t n = animation_->frames.size();
    // Zero loops counts as one. With 4 frames and 2 loops, t = 0.6 gives 4.8, floored to 4, and 4
    // % 4 = 0: the first frame of the second loop.
    const double loops = std::max(1u, animation_->loops);
    // The last loop ends on the last frame rather than wrapping back to the first.
    const size_t index = t >= 1.f ? n - 1 : std::min(n - 1, static_cast<size_t>(std::floor(t * n * loops)) % n);
    // Several updates can fall within one frame's time, so the sprite is touched only when the
    // index changes.
    if (static_cast<int>(index) == lastIndex_) return;
    lastIndex_ = static_cast<int>(index);
    sprite->setSpriteFrame(animation_->frames[index]);
}

std::shared_ptr<Action> Animate::clone() const {
    // The copy shares the Animation, so later changes to its frames reach both, but keeps its own
    // playback position and original frame.
    return std::make_shared<Animate>(animation_);
}

}  // namespace platform
