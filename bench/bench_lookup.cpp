// bench_lookup.cpp: the physics world's point queries: the deepest box (the board's move probes)
// and the tap query, on the real full board (100 grid dots, 99 items, the marker and the HUD) and
// on N synthetic boxes scattered over a portrait screen, still or with one box moving per query;
// and the board's own eight probes around a visited cell, as each tap asks them.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PlayedGame.h"
#include "app/GameApp.h"
#include "app/GameDescription.h"
#include "board/GameScene.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Physics.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "screen/GUILayer.h"
#include "support/TempFolder.h"

namespace {

using namespace bench;

constexpr platform::Size kFrame{540, 960};

// The real game with all but the last cell of the full tour played.
class FullBoard {
public:
    ~FullBoard() { stop(); }

    // Empty when the board is ready, otherwise what went wrong.
    std::string start() {
        if (std::string error = launch(kFrame, "software", dataDir_.path(), app_); !error.empty()) return error;
        if (std::string error = playAllButTheLastCell(); !error.empty()) return error;
        step();
        for (int c = 0; c < 10; ++c)
            for (int r = 0; r < 10; ++r) centres_.push_back(gameScreen()->getBoard()->cellCentreWorld(c, r));
        return {};
    }
    void stop() {
        if (!platform::Engine::exists()) return;
        app_.reset();
        platform::Engine::destroy();
    }
    const std::vector<platform::Vec2>& centres() const { return centres_; }

private:
    TempFolder dataDir_;
    std::unique_ptr<app::GameApp> app_;
    std::vector<platform::Vec2> centres_;
};

platform::PhysicsWorld& world() {
    return *platform::engine().getRunningScene()->getPhysicsWorld();
}

// Cycles through the hundred cell centres; one query per iteration.
void boardPoint(benchmark::State& state) {
    FullBoard board;
    if (const std::string error = board.start(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto& points = board.centres();
    size_t i = 0, found = 0;
    for (auto _ : state) {
        const platform::PhysicsBody* body = world().queryPoint(points[i++ % points.size()]);
        found += body != nullptr;
        benchmark::DoNotOptimize(body);
    }
    state.counters["bodies"] = static_cast<double>(world().bodyCount());
    state.counters["hit_ratio"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

// The eight jump probes around each visited cell in turn.
void boardProbes(benchmark::State& state) {
    FullBoard board;
    if (const std::string error = board.start(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const board::GameScene& scene = *gameScreen()->getBoard();
    const auto& visits = scene.getHistory();
    size_t i = 0, found = 0;
    for (auto _ : state) {
        const auto around = scene.directions(visits[i++ % visits.size()].item);
        found += around.size();
        benchmark::DoNotOptimize(around.data());
    }
    state.counters["found_per_call"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

void boardTap(benchmark::State& state) {
    FullBoard board;
    if (const std::string error = board.start(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto& points = board.centres();
    const platform::Scene& scene = *platform::engine().getRunningScene();
    size_t i = 0, found = 0;
    for (auto _ : state) {
        const platform::PhysicsBody* body = world().queryTap(scene, points[i++ % points.size()]);
        found += body != nullptr;
        benchmark::DoNotOptimize(body);
    }
    state.counters["bodies"] = static_cast<double>(world().bodyCount());
    state.counters["hit_ratio"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

// N boxes 8 to 40 units across over a 360 x 640 screen, under ten layers; points spread the same way.
class Synthetic {
public:
    explicit Synthetic(int count) {
        platform::EngineConfig config;
        config.frameSize = kFrame;
        config.resourceRoot = data_.file("resources");
        config.writablePath = data_.file("data");
        platform::Engine::create(platform::createHeadlessBackend(kFrame), config);
        scene_ = platform::Scene::createWithPhysics();
        platform::engine().runWithScene(scene_);
        platform::Random random(7);
        auto uniform = [&random](float lo, float hi) { return lo + (hi - lo) * random.unit(); };
        std::vector<platform::Node*> layers;
        for (int l = 0; l < 10; ++l) {
            auto layer = platform::Node::create();
            scene_->addChild(layer, l);
            layers.push_back(layer.get());
        }
        for (int i = 0; i < count; ++i) {
            auto n = platform::Node::create();
            n->setPosition(platform::Vec2{uniform(0.f, 360.f), uniform(0.f, 640.f)});
            const float side = uniform(8.f, 40.f);
            n->setPhysicsBody(platform::PhysicsBody::createBox({side, side * uniform(0.5f, 1.5f)}));
            layers[static_cast<size_t>(i) % layers.size()]->addChild(n);
            nodes_.push_back(n.get());
        }
        for (int i = 0; i < 1024; ++i) points_.push_back({uniform(0.f, 360.f), uniform(0.f, 640.f)});
        step();
    }
    ~Synthetic() {
        scene_.reset();
        platform::Engine::destroy();
    }
    platform::Vec2 point(size_t i) const { return points_[i % points_.size()]; }
    platform::Node& node(size_t i) const { return *nodes_[i % nodes_.size()]; }
    const platform::Scene& scene() const { return *scene_; }

private:
    TempFolder data_;
    std::shared_ptr<platform::Scene> scene_;
    std::vector<platform::Node*> nodes_;
    std::vector<platform::Vec2> points_;
};

// mode: "point", "tap", or "moved_point" (one box moves before each query, as a pulse or a
// sliding button would).
void synthetic(benchmark::State& state, const std::string& mode) {
    Synthetic boxes(static_cast<int>(state.range(0)));
    size_t i = 0, found = 0;
    for (auto _ : state) {
        const platform::Vec2 p = boxes.point(i);
        if (mode == "moved_point") {
            platform::Node& n = boxes.node(i * 7919);
            n.setPosition(boxes.point(i + 1));
        }
        const platform::PhysicsBody* body = mode == "tap" ? world().queryTap(boxes.scene(), p) : world().queryPoint(p);
        found += body != nullptr;
        benchmark::DoNotOptimize(body);
        ++i;
    }
    state.counters["bodies"] = static_cast<double>(world().bodyCount());
    state.counters["hit_ratio"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

}  // namespace

int main(int argc, char** argv) {
    platform::logging::setQuiet(true);
    benchmark::RegisterBenchmark("query_point/full_board", boardPoint)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("query_tap/full_board", boardTap)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("board_probes/full_board", boardProbes)->Unit(benchmark::kMicrosecond);
    for (const char* mode : {"point", "tap", "moved_point"}) {
        benchmark::RegisterBenchmark(("query_" + std::string(mode) + "/synthetic").c_str(), synthetic,
                                     std::string(mode))
            ->Arg(100)
            ->Arg(1000)
            ->Arg(10000)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
