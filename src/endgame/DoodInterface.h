// DoodInterface.h: the walking character of the end panel: walk in, stop, play a closing animation.
#pragma once

#include "platform/draw/Sprite.h"

namespace endgame {

class DoodInterface : public platform::Sprite {
public:
    ~DoodInterface() override = default;
    virtual void stopWalk() = 0;
    virtual void walk() = 0;
    virtual void action() = 0;
};

}  // namespace endgame
