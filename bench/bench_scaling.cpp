// bench_scaling.cpp: frame cost against the number of nodes: 100, 1,000 and 10,000 small rotating
// sprites at 540x960, update and draw timed apart, with the fitted growth (expected: linear).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "EngineOnResources.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Actions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/draw/Sprite.h"
#include "support/TempFolder.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr platform::Size kFrame{540, 960};
// The grid dot: a small image, so that the cost measured is the engine's per node rather than the fill rate.
constexpr const char* kImage = "basedot@3x.png";

class ManySprites {
public:
    // The destructor body runs before the members are destroyed, so the engine is gone before the
    // data folder it was given as its writable path.
    ~ManySprites() { platform::Engine::destroy(); }

    // False when the renderer cannot be made here.
    bool start(const std::string& renderer, int count) {
        auto backend = platform::createHeadlessBackend(kFrame, renderer);
        if (!backend) return false;
        // The sprites below load their image through the engine, so it has to exist first.
        bench::startEngineOnResources(std::move(backend), kFrame, dataDir_.path());
        auto scene = platform::Scene::create();
        for (int i = 0; i < count; ++i) {
            auto s = platform::Sprite::create(kImage);
            // Positions stay inside the frame at any count, so more sprites means a denser screen.
            // The pattern repeats after 8640 sprites, the least common multiple of 540 and 960: in
            // the run of 10,000, sprite 8640 sits on sprite 0.
            s->setPosition(static_cast<float>((i * 37) % 540), static_cast<float>((i * 91) % 960));
            // Wraps modulo 256: sprite 300 gets red 2100, stored as 52, green -45, stored as 211,
            // and blue 900, stored as 132.
            s->setColor({static_cast<uint8_t>(i * 7), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 3)});
            s->runAction(platform::RepeatForever::create(platform::RotateBy::create(2.f, 90.f)));
            scene->addChild(s);
        }
        // The local pointer ends with this function; from then on the engine keeps the scene
        // alive.
        platform::engine().runWithScene(scene);
        return true;
    }

private:
    TempFolder dataDir_;
};

double seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// part: "update", "draw" or "frame" (both).
void sprites(benchmark::State& state, const std::string& renderer, const std::string& part) {
    ManySprites scene;
    // The count given by Arg() in main(). Building that many sprites happens before the loop and
    // is not timed.
    const auto count = static_cast<int>(state.range(0));
    if (!scene.start(renderer, count)) {
        state.SkipWithError(("the " + renderer + " renderer is not available here").c_str());
        return;
    }
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (part != "draw") platform::engine().stepFrame(1.f / 60.f);
        if (part != "update") platform::engine().drawFrame();
        state.SetIterationTime(seconds(t0, Clock::now()));
    }
    // Gives the fit its N; Complexity(oN) in main() then fits time = coefficient x N over the
    // three counts.
    state.SetComplexityN(count);
    state.counters["quads"] = platform::engine().lastQuads();
    state.counters["draw_calls"] = platform::engine().lastDrawCalls();
}

}  // namespace

int main(int argc, char** argv) {
    platform::logging::setQuiet(true);
    // Both renderers are registered without a probe; one that cannot be made is reported as
    // skipped by sprites() itself. Two renderers, three parts and three counts make 18 runs.
    for (const char* renderer : {"opengl", "software"}) {
        for (const char* part : {"update", "draw", "frame"}) {
            benchmark::RegisterBenchmark(("sprites_" + std::string(part) + "/" + renderer).c_str(), sprites,
                                         std::string(renderer), std::string(part))
                ->Arg(100)
                ->Arg(1000)
                ->Arg(10000)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Complexity(benchmark::oN);
        }
    }
    // Takes the library's own flags, such as a name filter, out of the arguments, so it comes
    // before the run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
