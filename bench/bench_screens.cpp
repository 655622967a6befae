// bench_screens.cpp: the heaviest screen of the game, update and draw timed apart: a board of 99
// items with 98 path segments, the marker, the hints and the HUD, under the end panel counting up
// with three particle bursts; at 540x960 and 1536x2048, on the software and OpenGL renderers.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/GameApp.h"
#include "app/GameDescription.h"
#include "board/GameScene.h"
#include "endgame/EndScene.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/Renderer.h"
#include "platform/harness/Stats.h"
#include "screen/GUILayer.h"
#include "support/TempFolder.h"

namespace {

using Clock = std::chrono::steady_clock;
using Cell = std::pair<int, int>;
constexpr float kFrameSeconds = 1.f / 60.f;
// The game's own score for a full tour, which also brings the crown.
constexpr int kFullScore = 100;
// The z-order the game screen gives its end panel.
constexpr int kEndPanelZ = 2;
constexpr int kBursts = 3;

// The full tour of the end-to-end script, so the benchmark plays the very game the tests play.
std::vector<Cell> fullTour() {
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

void step() {
    platform::engine().stepFrame(kFrameSeconds);
}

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
        auto backend = platform::createHeadlessBackend(frame, renderer);
        if (!backend) return "the " + renderer + " renderer is not available here";
        platform::EngineConfig config;
        config.frameSize = frame;
        config.resourceRoot = VORLEN_SOURCE_DIR "/resources";
        config.writablePath = dataDir_.path();
        platform::Engine::create(std::move(backend), config);
        app_ = std::make_unique<app::GameApp>();
        app_->initGLContextAttrs();
        app_->applicationDidFinishLaunching();
        for (int i = 0; i < 600 && !(screen() && screen()->getBoard()); ++i) step();
        if (!screen() || !screen()->getBoard()) return "the game screen showed no board";
        // The dots' hit areas join the world at the next physics step.
        step();
        const std::vector<Cell> tour = fullTour();
        if (tour.size() != 100) return "the full-board script holds no full tour";
        for (size_t i = 0; i + 1 < tour.size(); ++i) tap(tour[i]);
        if (screen()->getBoard()->getHistory().size() != tour.size() - 1) return "the tour was not accepted";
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
        screen()->addChild(panel, kEndPanelZ);
        panel_ = panel.get();
        while (burstsOn(*panel_) < kBursts) step();
    }

    void stop() {
        panel_ = nullptr;
        app_.reset();
        platform::Engine::destroy();
    }

private:
    static screen::GUILayer* screen() {
        for (const auto& child : platform::engine().getRunningScene()->getChildren()) {
            if (auto* layer = dynamic_cast<screen::GUILayer*>(child.get())) return layer;
        }
        return nullptr;
    }

    static void tap(Cell cell) {
        platform::Engine& e = platform::engine();
        const auto world = app::locateCell(cell.first, cell.second);
        if (!world) return;
        const platform::Vec2 pixel = e.screen().designToPixel(*world);
        e.touchDown(0, pixel);
        step();
        e.touchUp(0, pixel);
        step();
    }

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
    std::vector<double> update, draw, whole;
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
        state.SetIterationTime(millis(t0, t2) / 1000.0);
    }
    using platform::harness::Stats;
    state.counters["update_p50_ms"] = Stats::percentile(update, 50);
    state.counters["update_p99_ms"] = Stats::percentile(update, 99);
    state.counters["draw_p50_ms"] = Stats::percentile(draw, 50);
    state.counters["draw_p99_ms"] = Stats::percentile(draw, 99);
    state.counters["frame_p99_ms"] = Stats::percentile(whole, 99);
    state.counters["quads"] = platform::engine().lastQuads();
    state.counters["draw_calls"] = platform::engine().lastDrawCalls();
    screen.stop();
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
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
