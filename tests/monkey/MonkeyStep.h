// MonkeyStep.h: one input of the monkey player, how it is played on the game and how it reads in a
// replay listing (play-script style).
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Types.h"

namespace monkey {

class MonkeyGame;

struct MonkeyStep {
    enum class Kind { Tap, DoubleTap, Drag, TwoFingers, Key, Host, Background, Foreground, Wait, Clock, Draw };
    Kind kind = Kind::Wait;
    platform::Vec2 from{}, to{};  // window pixels
    std::string text;             // key name or host text
    bool ctrl = false;
    int64_t amount = 1;  // frames to wait, or seconds to move the wall clock
    std::string why;     // what the monkey aimed at, for the listing

    static MonkeyStep simple(Kind kind);
    static MonkeyStep touch(Kind kind, platform::Vec2 from, platform::Vec2 to = {}, std::string why = {});
    static MonkeyStep key(std::string name, bool ctrl);
    static MonkeyStep host(std::string text);
    static MonkeyStep timed(Kind kind, int64_t amount);

    // Plays the step, frames included.
    void play(MonkeyGame& game) const;
    // One line of the replay listing.
    std::string describe() const;
};

}  // namespace monkey
