// bench_screens.cpp: the heaviest screen of the game, update and draw timed apart: a board of 99
// items with 98 path segments, the marker, the hints and the HUD, under the end panel counting up
// with three particle bursts; and the opening of each panel: the whole frame (the tap's input,
// the update, the draw) of the tap that ends a game in each of its three endings, of the button
// that opens each view, and of an ordinary accepted tap beside them. At 540x960 and 1536x2048, on
// the software and OpenGL renderers.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "PlayedGame.h"
#include "app/GameApp.h"
#include "app/GameDescription.h"
#include "board/GameScene.h"
#include "endgame/EndScene.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/Renderer.h"
#include "platform/harness/ScriptRunner.h"
#include "platform/harness/Stats.h"
#include "screen/GUILayer.h"
#include "support/TempFolder.h"

namespace {

using namespace bench;

using Clock = std::chrono::steady_clock;
// The game's own score for a full tour, which also brings the crown.
constexpr int kFullScore = 100;
// The z-order the game screen gives its end panel.
constexpr int kEndPanelZ = 2;
constexpr int kBursts = 3;

// Particle bursts running on the panel.
int burstsOn(const endgame::EndScene& panel) {
    int count = 0;
    for (const auto& child : panel.getPanel()->getChildren()) {
        count += dynamic_cast<const platform::ParticleSystem*>(child.get()) != nullptr;
    }
    return count;
}

class HeavyScreen {
public:
    ~HeavyScreen() {
        if (platform::Engine::exists()) stop();
    }

    // Launches the game and plays all but the last cell of the tour; an empty string when done,
    // otherwise what went wrong.
    std::string start(platform::Size frame, const std::string& renderer) {
        if (std::string error = launch(frame, renderer, dataDir_.path(), app_); !error.empty()) return error;
        if (std::string error = playAllButTheLastCell(); !error.empty()) return error;
        // The first frame drawn compiles shaders and uploads textures: not part of any later frame.
        platform::engine().drawFrame();
        platform::Image ignored;
        platform::engine().backend().renderer().readPixels(ignored);
        return {};
    }

    // Before each timed frame: a panel showing all three star bursts, a fresh one when they faded.
    // The frames that bring the fresh panel there need not be drawn.
    void keepHeavy() {
        if (panel_ && burstsOn(*panel_) >= kBursts) return;
        if (panel_) panel_->removeFromParent(true);
        auto panel = endgame::EndScene::createWithParams(kFullScore);
        gameScreen()->addChild(panel, kEndPanelZ);
        panel_ = panel.get();
        while (burstsOn(*panel_) < kBursts) step();
    }

    void stop() {
        panel_ = nullptr;
        app_.reset();
        platform::Engine::destroy();
    }

private:
    TempFolder dataDir_;
    std::unique_ptr<app::GameApp> app_;
    endgame::EndScene* panel_ = nullptr;
};

double millis(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The iteration time is the whole frame; the counters give update and draw apart, by percentile.
void heavyFrame(benchmark::State& state, platform::Size frame, const std::string& renderer) {
    HeavyScreen screen;
    if (const std::string error = screen.start(frame, renderer); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<double> update, draw, whole, quads, drawCalls, fill;
    for (auto _ : state) {
        screen.keepHeavy();
        const auto t0 = Clock::now();
        platform::engine().stepFrame(kFrameSeconds);
        const auto t1 = Clock::now();
        // Timed as the harness times it: the frame is handed to the renderer, and on OpenGL
        // only the renderer's end of frame decides whether its drawing is waited for.
        platform::engine().drawFrame();
        const auto t2 = Clock::now();
        update.push_back(millis(t0, t1));
        draw.push_back(millis(t1, t2));
        whole.push_back(millis(t0, t2));
        quads.push_back(platform::engine().lastQuads());
        drawCalls.push_back(platform::engine().lastDrawCalls());
        fill.push_back(platform::engine().lastFill());
        state.SetIterationTime(millis(t0, t2) / 1000.0);
    }
    using platform::harness::Stats;
    state.counters["update_p50_ms"] = Stats::percentile(update, 50);
    state.counters["update_p99_ms"] = Stats::percentile(update, 99);
    state.counters["draw_p50_ms"] = Stats::percentile(draw, 50);
    state.counters["draw_p99_ms"] = Stats::percentile(draw, 99);
    state.counters["frame_p50_ms"] = Stats::percentile(whole, 50);
    state.counters["frame_p99_ms"] = Stats::percentile(whole, 99);
    // What a frame draws changes as the bursts go: the median frame's, as the floor program draws.
    state.counters["quads"] = Stats::percentile(quads, 50);
    state.counters["draw_calls"] = Stats::percentile(drawCalls, 50);
    // Frames of pixels the median frame's quads cover: the floor's --cover for the same fill.
    state.counters["fill"] = Stats::percentile(fill, 50);
    screen.stop();
}

// --- the opening of each panel

// The games of the three-endings session: the cells of each, in order.
std::vector<std::vector<Cell>> sessionGames() {
    std::ifstream in(VORLEN_SOURCE_DIR "/bench/scripts/session_three_endings.script");
    std::vector<std::vector<Cell>> games(1);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string command;
        Cell cell;
        if (!(words >> command)) continue;
        if (command == "button" && !games.back().empty()) games.emplace_back();
        if (command == "cell" && words >> cell.first >> cell.second) games.back().push_back(cell);
    }
    if (games.back().empty()) games.pop_back();
    return games;
}

std::string cellLine(Cell cell) {
    return "cell " + std::to_string(cell.first) + " " + std::to_string(cell.second) + "\n";
}

struct FrameCost {
    double update = 0, draw = 0, whole = 0;  // update includes the script's input, as --stats counts it
};

// The game driven by play-script lines through the harness's own runner, one frame at a time as
// the harness runs a frame: the script's input, the update, the draw.
class PlayedGame {
public:
    ~PlayedGame() {
        if (platform::Engine::exists()) stop();
    }

    std::string start(platform::Size size, const std::string& renderer) {
        if (std::string error = launch(size, renderer, dataDir_.path(), app_); !error.empty()) return error;
        platform::harness::ScriptRunner::Hooks hooks;
        hooks.app = app_.get();
        hooks.locateCell = [](int column, int row) { return app::locateCell(column, row); };
        runner_ = std::make_unique<platform::harness::ScriptRunner>(std::move(hooks), true);
        // The splash, the intro and the board's fade-in, as the session script waits for them.
        if (const std::string error = play("wait 6\n"); !error.empty()) return error;
        // The preload decodes on a thread in real time, and these frames run far faster than a
        // player's: wait for it as a player's first game would.
        for (int i = 0; i < 10000 && gameScreen() && !gameScreen()->isPreloaded(); ++i) {
            frame(false);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!gameScreen() || !gameScreen()->isPreloaded()) return "what the end panel needs was never loaded";
        return play("");
    }

    // Runs the lines to their end; the frames are not drawn but the last two, so that whatever
    // is timed next follows drawn frames as in a real run. Empty, or the script's error.
    std::string play(const std::string& lines) {
        queue(lines);
        while (!runner_->idle()) frame(false);
        for (int i = 0; i < 2; ++i) frame(true);
        return error_;
    }

    // The first frame of `line`, drawn and timed; the rest of the line runs untimed.
    FrameCost open(const std::string& line) {
        queue(line);
        const FrameCost cost = frame(true);
        while (!runner_->idle()) frame(false);
        return cost;
    }

    const std::string& error() const { return error_; }

    void stop() {
        runner_.reset();
        app_.reset();
        platform::Engine::destroy();
    }

private:
    void queue(const std::string& lines) {
        runner_->run(lines, [this](const platform::harness::ScriptOutcome& outcome) {
            if (!outcome.ok) error_ = outcome.error;
        });
    }

    FrameCost frame(bool draw) {
        platform::Engine& e = platform::engine();
        const auto t0 = Clock::now();
        runner_->beforeFrame();
        e.stepFrame(kFrameSeconds);
        const auto t1 = Clock::now();
        if (draw) e.drawFrame();
        const auto t2 = Clock::now();
        runner_->afterFrame(kFrameSeconds);
        return {millis(t0, t1), millis(t1, t2), millis(t0, t2)};
    }

    TempFolder dataDir_;
    std::unique_ptr<app::GameApp> app_;
    std::unique_ptr<platform::harness::ScriptRunner> runner_;
    std::string error_;
};

// One kind of opening: what brings the game to the tap (untimed, and never with the panel open),
// the tap's line, how to tell that it did what it should, and what puts the game back afterwards
// (untimed).
struct Opening {
    std::function<std::string(PlayedGame&)> prepare;
    // Frame costs (ms) of an ordinary tap that `prepare` timed just before, where it did.
    std::shared_ptr<std::vector<double>> tapBefore = std::make_shared<std::vector<double>>();
    std::function<std::string()> line;
    std::function<bool()> opened;
    std::function<std::string(PlayedGame&)> after;
};

// A board of a game that has not ended, with no view over it.
std::string runningBoard(PlayedGame& game) {
    const screen::GUILayer* s = gameScreen();
    if (s->getEndPanel()) return game.play("button newGame\nwait 2\n");
    return s->getBoard() ? std::string() : game.play("wait 2\n");
}

// The board of a game in which nothing has been played yet.
std::string emptyBoard(PlayedGame& game) {
    if (const std::string error = runningBoard(game); !error.empty()) return error;
    if (gameScreen()->getBoard()->getHistory().empty()) return {};
    return game.play("button newButton\nwait 2\n");
}

Opening endOf(size_t gameIndex) {
    Opening o;
    o.prepare = [gameIndex, tapBefore = o.tapBefore](PlayedGame& game) {
        const auto games = sessionGames();
        if (games.size() != 3) return std::string("the session script holds no three games");
        const std::vector<Cell>& cells = games[gameIndex];
        if (const std::string error = emptyBoard(game); !error.empty()) return error;
        std::string lines;
        for (size_t i = 0; i + 2 < cells.size(); ++i) lines += cellLine(cells[i]);
        if (const std::string error = game.play(lines); !error.empty()) return error;
        // The tap before the last, on the same board, is the ordinary tap it is compared with.
        tapBefore->push_back(game.open(cellLine(cells[cells.size() - 2])).whole);
        return game.play("");
    };
    o.line = [gameIndex] { return cellLine(sessionGames()[gameIndex].back()); };
    o.opened = [] { return gameScreen()->getEndPanel() != nullptr; };
    o.after = [](PlayedGame& game) { return game.play("wait 1\n"); };
    return o;
}

// The full tour's cells but the last, one a tap, a new game once they are all played.
Opening ordinaryTap() {
    auto next = std::make_shared<size_t>(0);
    const auto tour = std::make_shared<std::vector<Cell>>(fullTour());
    Opening o;
    o.prepare = [next, tour](PlayedGame& game) {
        if (*next + 1 >= tour->size()) *next = 0;
        return *next == 0 ? emptyBoard(game) : std::string();
    };
    o.line = [next, tour] { return cellLine((*tour)[(*next)++]); };
    o.opened = [next] {
        const board::GameScene* board = gameScreen()->getBoard();
        return board && board->getHistory().size() == *next;
    };
    o.after = [](PlayedGame&) { return std::string(); };
    return o;
}

Opening viewThrough(const std::string& button) {
    Opening o;
    o.prepare = [button](PlayedGame& game) {
        if (const std::string error = runningBoard(game); !error.empty()) return error;
        // The undo button opens its view only once the budget is spent. Taking back a game's
        // only move starts a new game: a second move is taken back each time.
        const int budget = gameScreen()->getUndoBudget();
        if (button != "undoButton" || budget == 0) return std::string();
        if (const std::string error = emptyBoard(game); !error.empty()) return error;
        std::string lines = "cell 0 0\n";
        for (int i = budget; i > 0; --i) lines += "cell 3 0\nbutton undoButton\n";
        return game.play(lines);
    };
    o.line = [button] { return "button " + button + "\n"; };
    o.opened = [] { return gameScreen()->hasOpenView(); };
    o.after = [](PlayedGame& game) { return game.play("button CloseButton\nwait 0.5\n"); };
    return o;
}

void openingFrame(benchmark::State& state, platform::Size frame, const std::string& renderer,
                  const std::function<Opening()>& make) {
    PlayedGame game;
    if (const std::string error = game.start(frame, renderer); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    Opening opening = make();
    std::vector<double> update, draw, whole;
    for (auto _ : state) {
        std::string error = opening.prepare(game);
        FrameCost cost;
        if (error.empty()) cost = game.open(opening.line());
        if (error.empty()) error = game.error();
        if (error.empty() && !opening.opened()) error = "the tap did not open it";
        if (error.empty()) error = opening.after(game);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
        update.push_back(cost.update);
        draw.push_back(cost.draw);
        whole.push_back(cost.whole);
        state.SetIterationTime(cost.whole / 1000.0);
    }
    if (whole.empty()) return;
    using platform::harness::Stats;
    state.counters["frame_p50_ms"] = Stats::percentile(whole, 50);
    state.counters["frame_max_ms"] = *std::max_element(whole.begin(), whole.end());
    state.counters["update_p50_ms"] = Stats::percentile(update, 50);
    state.counters["draw_p50_ms"] = Stats::percentile(draw, 50);
    if (!opening.tapBefore->empty()) state.counters["tap_before_p50_ms"] = Stats::percentile(*opening.tapBefore, 50);
    game.stop();
}

}  // namespace

int main(int argc, char** argv) {
    platform::logging::setQuiet(true);
    const std::pair<const char*, platform::Size> frames[] = {{"540x960", {540, 960}}, {"1536x2048", {1536, 2048}}};
    // OpenGL figures move with the machine's load (llvmpipe draws on every core): five runs show by
    // how much. The software renderer is far slower: fewer frames and one run keep it short.
    struct Run {
        const char* renderer;
        int iterations, repetitions;
    };
    for (const auto& [renderer, iterations, repetitions] : {Run{"opengl", 1200, 5}, Run{"software", 300, 1}}) {
        for (const auto& [name, size] : frames) {
            benchmark::RegisterBenchmark(("heavy_screen/" + std::string(renderer) + "/" + name).c_str(), heavyFrame,
                                         size, std::string(renderer))
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(iterations)
                ->Repetitions(repetitions);
        }
    }
    // Openings: each iteration brings the game to the tap untimed, so few of the slow ones.
    struct Case {
        const char* name;
        std::function<Opening()> make;
        int iterations;
    };
    const Case cases[] = {{"tap", ordinaryTap, 200},
                          {"end_low_score", [] { return endOf(0); }, 20},
                          {"end_85", [] { return endOf(1); }, 20},
                          {"end_full_board", [] { return endOf(2); }, 20},
                          {"help", [] { return viewThrough("helpButton"); }, 40},
                          {"settings", [] { return viewThrough("settingsButton"); }, 40},
                          {"scores", [] { return viewThrough("scoreButton"); }, 40},
                          {"undo", [] { return viewThrough("undoButton"); }, 40}};
    for (const char* renderer : {"opengl", "software"}) {
        for (const auto& [name, size] : frames) {
            for (const Case& c : cases) {
                benchmark::RegisterBenchmark(("opening/" + std::string(c.name) + "/" + renderer + "/" + name).c_str(),
                                             openingFrame, size, std::string(renderer), c.make)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(c.iterations);
            }
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
