// MonkeyChooser.cpp: the weights of the step kinds, and the cells, buttons, keys and host texts
// the monkey picks from.
#include "MonkeyChooser.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "MonkeyGame.h"
#include "board/GameScene.h"
#include "platform/core/Node.h"
#include "screen/GUILayer.h"

namespace monkey {

namespace {
using Cell = std::pair<int, int>;
constexpr std::array<Cell, 8> kJumps{{{3, 0}, {-3, 0}, {0, 3}, {0, -3}, {2, 2}, {2, -2}, {-2, 2}, {-2, -2}}};
// Steps per phase; even phases are chaotic, odd ones play legal cells most of the time.
constexpr long kPhaseSteps = 150;

const std::array<const char*, 12> kKeys{"N", "U", "Z", "H", "F1", "S", "Escape", "Return", "F11", "A", "Space", ""};

// Beside well-formed messages there are missing, empty and mistyped parameters, an unknown name, a
// number as the name, cut-off JSON, an array at the top, empty text, an escaped zero character and
// leading bytes that are not valid UTF-8.
const std::array<const char*, 16> kHostTexts{
    R"({"calling_method_name":"runGame","calling_method_params":{}})",
    R"({"calling_method_name":"runGame"})",
    R"({"calling_method_name":"rewardWasHanded","calling_method_params":{"amount":1}})",
    R"({"calling_method_name":"rewardWasHanded"})",
    R"({"calling_method_name":"rewardWasHanded","calling_method_params":{}})",
    R"({"calling_method_name":"showAdReward","calling_method_params":{"isRewardAd":true}})",
    R"({"calling_method_name":"noSuchMessage","calling_method_params":{}})",
    R"({"calling_method_name":"runGame","calling_method_params":[1,2]})",
    R"({"calling_method_name":42})",
    R"({"calling_method_params":{}})",
    R"({"calling_method_name":"runGame")",
    R"([{"calling_method_name":"runGame"}])",
    "null",
    "",
    "{\"calling_method_name\":\"rewardWasHanded\\u0000\"}",
    "\xff\xfe{\"calling_method_name\":\"runGame\"}",
};

// Turns a world position back into a cell by trying all 100 centres and keeping the nearest. A
// point off the board still gives a cell on it, and a tie keeps the cell found first.
Cell cellAt(const board::GameScene& board, platform::Vec2 world) {
    Cell best{0, 0};
    float bestDistance = std::numeric_limits<float>::max();
    for (int c = 0; c < 10; ++c) {
        for (int r = 0; r < 10; ++r) {
            const platform::Vec2 centre = board.cellCentreWorld(c, r);
            const float d = std::hypot(centre.x - world.x, centre.y - world.y);
            if (d < bestDistance) {
                bestDistance = d;
                best = {c, r};
            }
        }
    }
    return best;
}
}  // namespace

// Both ends can come up and low must not exceed high, so callers that pick an index pass size - 1
// and need a list that is not empty.
int MonkeyChooser::uniform(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
}

bool MonkeyChooser::chance(double p) {
    return std::bernoulli_distribution(p)(random_);
}

// Besides the game's state, the random draws decide the step, so adding, removing or reordering a
// draw changes the rest of the run for a given seed.
MonkeyStep MonkeyChooser::next(const MonkeyGame& game) {
    // Steps 0 to 149 divide to 0, a chaotic phase; steps 150 to 299 divide to 1, a focused one.
    const bool focused = (steps_++ / kPhaseSteps) % 2 == 1;
    if (focused) {
        const screen::GUILayer* layer = game.screen();
        const bool playing = layer && layer->getBoard() && !layer->getEndPanel();
        // A view left open by the chaos closes first; then nearly every step is a move.
        if (playing && !layer->isTouchEnabled() && chance(0.5)) return MonkeyStep::key("Escape", false);
        // The remaining 8 percent fall through to the weighted roll below, as does a focused step
        // while no board or an end panel is shown.
        if (playing && chance(0.92)) return tapCell(game, false);
    }
    // One roll is held against rising limits, so the gap between two limits is the weight in
    // percent. A roll of 57 fails the limit 56 and passes 66, which sends a host message; 82 to 99
    // are left for waiting.
    const int roll = uniform(0, 99);
    if (roll < 20) return tapCell(game, false);
    if (roll < 26) return tapCell(game, true);
    if (roll < 40) return tapHitArea(game);
    if (roll < 46) return tapAnywhere(game);
    if (roll < 56) return pressKey();
    if (roll < 66) return hostMessage();
    if (roll < 68) return MonkeyStep::simple(MonkeyStep::Kind::Background);
    if (roll < 71) return MonkeyStep::simple(MonkeyStep::Kind::Foreground);
    if (roll < 72) return MonkeyStep::timed(MonkeyStep::Kind::Clock, uniform(1, 4000));
    if (roll < 73) return MonkeyStep::simple(MonkeyStep::Kind::Draw);
    // Drawn for rolls from 73 up, including those for double taps and waits that do not use the
    // points.
    const platform::Vec2 a = anyPixel(game), b = anyPixel(game);
    if (roll < 77) {
        // Built as a tap first, so it keeps the area's position and name, and falls back to a tap
        // anywhere when there are no hit areas.
        MonkeyStep step = tapHitArea(game);
        step.kind = MonkeyStep::Kind::DoubleTap;
        return step;
    }
    if (roll < 80) return MonkeyStep::touch(MonkeyStep::Kind::Drag, a, b);
    if (roll < 82) return MonkeyStep::touch(MonkeyStep::Kind::TwoFingers, a, b);
    return wait();
}

platform::Vec2 MonkeyChooser::anyPixel(const MonkeyGame& game) {
    const platform::Size frame = game.frame();
    // The braces fix the order of the two draws, x before y. A frame 540 wide gives 0 to 539.
    return {static_cast<float>(uniform(0, static_cast<int>(frame.width) - 1)),
            static_cast<float>(uniform(0, static_cast<int>(frame.height) - 1))};
}

MonkeyStep MonkeyChooser::tapAnywhere(const MonkeyGame& game) {
    // A little past the edges too: touches there must find nothing.
    const platform::Size frame = game.frame();
    // On a frame 540 wide x runs from -20 to 559, so 40 of the 580 columns lie outside it.
    return MonkeyStep::touch(MonkeyStep::Kind::Tap,
                             {static_cast<float>(uniform(-20, static_cast<int>(frame.width) + 19)),
                              static_cast<float>(uniform(-20, static_cast<int>(frame.height) + 19))});
}

MonkeyStep MonkeyChooser::tapHitArea(const MonkeyGame& game) {
    const auto areas = game.hitAreas();
    if (areas.empty()) return tapAnywhere(game);
    const auto& area = areas[static_cast<size_t>(uniform(0, static_cast<int>(areas.size()) - 1))];
    return MonkeyStep::touch(MonkeyStep::Kind::Tap, game.toPixel(area.centre), {}, area.name);
}

MonkeyStep MonkeyChooser::tapCell(const MonkeyGame& game, bool anyCell) {
    const screen::GUILayer* layer = game.screen();
    const board::GameScene* board = layer ? layer->getBoard() : nullptr;
    if (!board) return tapAnywhere(game);
    std::vector<Cell> choices;
    const auto& history = board->getHistory();
    // Without a visit there is no position to jump from, so the choices stay empty and the pick
    // below takes a random cell.
    if (!anyCell && !history.empty()) {
        std::array<std::array<bool, 10>, 10> visited{};
        for (const auto& visit : history) {
            const Cell c = cellAt(*board, visit.item->getWorldPosition());
            visited[c.first][c.second] = true;
        }
        const Cell here = cellAt(*board, history.back().item->getWorldPosition());
        for (const Cell& jump : kJumps) {
            const int c = here.first + jump.first, r = here.second + jump.second;
            // The range tests come first because they guard the index into visited.
            if (c >= 0 && c < 10 && r >= 0 && r < 10 && !visited[c][r]) choices.push_back({c, r});
        }
    }
    // The choices are also empty when the position has no free jump left. The tap then goes to one
    // of the 100 cells, visited ones included.
    const Cell cell = choices.empty() ? Cell{uniform(0, 9), uniform(0, 9)}
                                      : choices[static_cast<size_t>(uniform(0, static_cast<int>(choices.size()) - 1))];
    return MonkeyStep::touch(MonkeyStep::Kind::Tap, game.toPixel(board->cellCentreWorld(cell.first, cell.second)), {},
                             "cell " + std::to_string(cell.first) + " " + std::to_string(cell.second));
}

MonkeyStep MonkeyChooser::pressKey() {
    const std::string name = kKeys[static_cast<size_t>(uniform(0, static_cast<int>(kKeys.size()) - 1))];
    // Z is sent with ctrl held whenever it is picked; the other keys have it one time in ten.
    return MonkeyStep::key(name, name == "Z" || chance(0.1));
}

MonkeyStep MonkeyChooser::hostMessage() {
    if (chance(0.1)) {
        std::string noise(static_cast<size_t>(uniform(0, 40)), ' ');
        // The bytes can include zero, which the string keeps because it carries its own length.
        for (char& c : noise) c = static_cast<char>(uniform(0, 255));
        return MonkeyStep::host(noise);
    }
    return MonkeyStep::host(kHostTexts[static_cast<size_t>(uniform(0, static_cast<int>(kHostTexts.size()) - 1))]);
}

MonkeyStep MonkeyChooser::wait() {
    const int roll = uniform(0, 99);
    // 60 percent are short waits, 25 percent middling and 15 percent long; 150 frames are 2.5
    // seconds of game time.
    const int frames = roll < 60 ? uniform(1, 6) : roll < 85 ? uniform(7, 45) : uniform(46, 150);
    return MonkeyStep::timed(MonkeyStep::Kind::Wait, frames);
}

}  // namespace monkey
