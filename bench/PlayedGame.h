// PlayedGame.h: what the benchmarks share: the real game launched on a headless engine, and the
// full tour of the end-to-end script played on it tap by tap, so that they time the very board
// the tests play.
#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/GameApp.h"
#include "app/GameDescription.h"
#include "board/GameScene.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "screen/GUILayer.h"

namespace bench {

using Cell = std::pair<int, int>;
constexpr float kFrameSeconds = 1.f / 60.f;

inline void step() {
    platform::engine().stepFrame(kFrameSeconds);
}

inline std::vector<Cell> fullTour() {
    std::ifstream in(VORLEN_SOURCE_DIR "/tests/e2e/endgame_full_board.script");
    std::vector<Cell> cells;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string command;
        Cell cell;
        if (words >> command && command == "cell" && words >> cell.first >> cell.second) cells.push_back(cell);
    }
    return cells;
}

inline screen::GUILayer* gameScreen() {
    for (const auto& child : platform::engine().getRunningScene()->getChildren()) {
        if (auto* layer = dynamic_cast<screen::GUILayer*>(child.get())) return layer;
    }
    return nullptr;
}

// The game on a headless engine of that frame and renderer; empty, or why it cannot run.
inline std::string launch(platform::Size frame, const std::string& renderer, const std::string& dataDir,
                          std::unique_ptr<app::GameApp>& app) {
    auto backend = platform::createHeadlessBackend(frame, renderer);
    if (!backend) return "the " + renderer + " renderer is not available here";
    platform::EngineConfig config;
    config.frameSize = frame;
    config.resourceRoot = VORLEN_SOURCE_DIR "/resources";
    config.writablePath = dataDir;
    platform::Engine::create(std::move(backend), config);
    app = std::make_unique<app::GameApp>();
    app->applicationDidFinishLaunching();
    return {};
}

// A finger on the cell's dot and off again, a frame each.
inline void tapCell(Cell cell) {
    platform::Engine& e = platform::engine();
    const auto world = app::locateCell(cell.first, cell.second);
    if (!world) return;
    const platform::Vec2 pixel = e.screen().designToPixel(*world);
    e.touchDown(0, pixel);
    step();
    e.touchUp(0, pixel);
    step();
}

// Once the launched game shows its board, plays all but the last cell of the full tour; empty,
// or what went wrong.
inline std::string playAllButTheLastCell() {
    for (int i = 0; i < 600 && !(gameScreen() && gameScreen()->getBoard()); ++i) step();
    if (!gameScreen() || !gameScreen()->getBoard()) return "the game screen showed no board";
    step();  // the dots' hit areas join the world at the next physics step
    const std::vector<Cell> tour = fullTour();
    if (tour.size() != 100) return "the full-board script holds no full tour";
    for (size_t i = 0; i + 1 < tour.size(); ++i) tapCell(tour[i]);
    if (gameScreen()->getBoard()->getHistory().size() != tour.size() - 1) return "the tour was not accepted";
    return {};
}

}  // namespace bench
