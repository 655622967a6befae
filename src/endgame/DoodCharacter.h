// DoodCharacter.h: what the three characters share: frame lists built from an atlas by name
// pattern and ranges, the walk and the closing animation. The variants give only their numbers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "endgame/DoodInterface.h"

namespace platform {
class Action;
class SpriteFrame;
class SpriteFrameCache;
}  // namespace platform

namespace endgame {

struct DoodTraits {
    const char* atlas;        // plist loaded into the shared frame cache
    const char* pattern;      // frame name, formatted with the frame number
    int walkFirst, walkLast;  // inclusive ranges
    int actionFirst, actionLast;
    float walkDelay, actionDelay;
};

class DoodCharacter : public DoodInterface {
public:
    bool init() override;
    // Fills the two frame lists from the shared cache.
    void setup();
    void walk() override;
    void stopWalk() override;
    void action() override;
    const std::vector<std::shared_ptr<platform::SpriteFrame>>& walkFrames() const { return walkFrames_; }
    const std::vector<std::shared_ptr<platform::SpriteFrame>>& actionFrames() const { return actionFrames_; }

protected:
    explicit DoodCharacter(const DoodTraits& traits) : traits_(traits) {}
    // The variant's createDude: create, load the atlas, build the lists.
    template <typename T>
    static std::shared_ptr<T> makeDude() {
        auto dude = T::create();
        if (!dude) return nullptr;
        dude->loadAtlas();
        dude->setup();
        return dude;
    }

private:
    void loadAtlas();
    std::vector<std::shared_ptr<platform::SpriteFrame>> framesFor(int first, int last) const;

    const DoodTraits& traits_;
    std::vector<std::shared_ptr<platform::SpriteFrame>> walkFrames_;
    std::vector<std::shared_ptr<platform::SpriteFrame>> actionFrames_;
    platform::SpriteFrameCache* frameCache_ = nullptr;
    // Not owning: the action manager holds the running walk.
    std::weak_ptr<platform::Action> walkAnimation_;
};

}  // namespace endgame
