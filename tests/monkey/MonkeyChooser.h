// MonkeyChooser.h: picks the monkey's next step at random from what the game shows: cells (legal
// jumps more often, so games reach their end), buttons, anywhere, keys, host messages, background
// and foreground, waits and wall-clock jumps. Phases of chaos alternate with phases of focused play.
#pragma once

#include <cstdint>
#include <random>

#include "MonkeyStep.h"

namespace monkey {

class MonkeyGame;

class MonkeyChooser {
public:
    explicit MonkeyChooser(uint32_t seed) : random_(seed) {}
    MonkeyStep next(const MonkeyGame& game);

private:
    int uniform(int low, int high);
    bool chance(double p);
    MonkeyStep tapAnywhere(const MonkeyGame& game);
    platform::Vec2 anyPixel(const MonkeyGame& game);
    MonkeyStep tapHitArea(const MonkeyGame& game);
    // A cell the current position can jump to (any cell when the game has no move yet), or a
    // random cell when `anyCell`; a tap anywhere when no board is shown.
    MonkeyStep tapCell(const MonkeyGame& game, bool anyCell);
    MonkeyStep pressKey();
    MonkeyStep hostMessage();
    MonkeyStep wait();

    std::mt19937 random_;
    long steps_ = 0;
};

}  // namespace monkey
