// DoodCharacter.h: a walking character made from its row (Doods.h): frame lists built from an
// atlas by name pattern and ranges, the walk and the closing animation.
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
    const char* className;    // the character's name in scene dumps
    const char* atlas;        // plist loaded into the shared frame cache
    const char* pattern;      // frame name, formatted with the frame number
    int walkFirst, walkLast;  // inclusive ranges
    int actionFirst, actionLast;
    float walkDelay, actionDelay;
};

class DoodCharacter final : public DoodInterface {
public:
    explicit DoodCharacter(const DoodTraits& traits) : traits_(traits) {}
    // Creates the character, loads its atlas into the shared cache and builds its frame lists.
    static std::shared_ptr<DoodCharacter> createDude(const DoodTraits& traits);
    static std::shared_ptr<DoodCharacter> create(const DoodTraits& traits);
    std::string className() const override { return traits_.className; }
    bool init() override;
    // Fills the two frame lists from the shared cache.
    void setup();
    void walk() override;
    void stopWalk() override;
    void action() override;
    const std::vector<std::shared_ptr<platform::SpriteFrame>>& walkFrames() const { return walkFrames_; }
    const std::vector<std::shared_ptr<platform::SpriteFrame>>& actionFrames() const { return actionFrames_; }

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
