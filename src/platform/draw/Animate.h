// Animate.h: frame animation, the frames of a sprite shown in turn.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Action.h"

namespace platform {

class SpriteFrame;

// Frames shown in turn, `delay` seconds each, `loops` times.
struct Animation {
    std::vector<std::shared_ptr<SpriteFrame>> frames;
    float delayPerUnit = 0.1f;
    unsigned loops = 1;
    bool restoreOriginalFrame = false;
    static std::shared_ptr<Animation> createWithSpriteFrames(std::vector<std::shared_ptr<SpriteFrame>> frames,
                                                             float delay, unsigned loops = 1);
    float duration() const { return delayPerUnit * static_cast<float>(frames.size()) * static_cast<float>(loops); }
};

// Frame animation on a Sprite target.
class Animate : public ActionInterval {
public:
    static std::shared_ptr<Animate> create(std::shared_ptr<Animation> animation);
    explicit Animate(std::shared_ptr<Animation> animation);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    std::shared_ptr<Action> clone() const override;
    // Index of the frame shown last, or -1 before the first.
    int currentFrameIndex() const { return lastIndex_; }

private:
    std::shared_ptr<Animation> animation_;
    std::shared_ptr<SpriteFrame> original_;
    int lastIndex_ = -1;
};

}  // namespace platform
