// bench_tree.cpp: the engine's own CPU per node for a frame's tree work: the update (scheduler,
// actions), the walk that composes each node's transform, and the building of the draw commands
// (vertices and indices handed to the renderer), without the rasteriser.
//
// How the rasteriser is kept out: the real engine runs on the real headless backend (software
// renderer), but the renderer is reached through a wrapper that adds up the thread CPU time spent
// inside it (clearing, queueing and rasterising the triangles, the frame's end). The figure is the
// frame's thread CPU time (stepFrame + drawFrame) less that share, per node of the tree. The
// engine culls nothing, so every quad costs it the same wherever it lands; the trees are laid out
// left of the frame, which lets the rasteriser clip each triangle at once, so the runs stay short
// (what is taken off is the `renderer_us` counter). All sprites show one texture, so a frame is
// one draw call. Reading the thread CPU clock is a system call (about 1 us here), and each read
// inside the frame leaves about one read's cost in the difference; that is measured once
// (`clock_read_ns`) and taken off too.
//
// Shapes: "flat" is the board (scene, one board node, N sprites: dots, items and path segments
// side by side); "deep" is layers holding groups holding sprites (4 layers, N / 100 groups of 25
// each). Cases: "static" (nothing changes: the board at rest), "moving_parent" (the board node, or
// the first of the four layers, moves every frame; the sprites below it keep their own
// transforms), "all_turning" (every sprite turns every frame).
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EngineOnResources.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Actions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/draw/Sprite.h"
#include "support/TempFolder.h"

namespace {

constexpr platform::Size kFrame{540, 960};
constexpr const char* kImage = "basedot@3x.png";
// Left of the frame by more than the widest tree, moving parent included.
constexpr float kOffFrame = -4000.f;
constexpr int kLayers = 4, kGroupSprites = 25;

int64_t threadCpuNanos() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// The cost of one read of that clock: the median of batches of back-to-back reads.
double clockReadNanos() {
    constexpr int kBatches = 15, kReads = 2000;
    std::vector<double> batches;
    for (int b = 0; b < kBatches; ++b) {
        const int64_t from = threadCpuNanos();
        for (int i = 0; i < kReads; ++i) benchmark::DoNotOptimize(threadCpuNanos());
        batches.push_back(static_cast<double>(threadCpuNanos() - from) / (kReads + 1));
    }
    std::nth_element(batches.begin(), batches.begin() + kBatches / 2, batches.end());
    return batches[kBatches / 2];
}

// Forwards to the backend's renderer, adding up the thread CPU spent inside it.
class TimedRenderer : public platform::Renderer {
public:
    explicit TimedRenderer(platform::Renderer& inner) : inner_(inner) {}
    std::shared_ptr<platform::Texture> createTexture(const platform::Image& image, const std::string& name) override {
        const Timed timed(spent_);
        return inner_.createTexture(image, name);
    }
    platform::Size outputSize() const override { return inner_.outputSize(); }
    void beginFrame(platform::Color4B clear) override {
        const Timed timed(spent_);
        inner_.beginFrame(clear);
    }
    void drawTriangles(const platform::Texture* texture, const platform::Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount, platform::BlendFunc blend) override {
        const Timed timed(spent_);
        inner_.drawTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
    }
    void endFrame() override {
        const Timed timed(spent_);
        inner_.endFrame();
    }
    bool readPixels(platform::Image& out) override { return inner_.readPixels(out); }
    const char* name() const override { return inner_.name(); }
    struct Spent {
        int64_t nanos = 0;  // thread CPU inside the renderer
        int calls = 0;      // timed calls, two clock reads each
    };
    // What was spent in the renderer since the last call.
    Spent takeSpent() {
        const Spent spent = spent_;
        spent_ = {};
        return spent;
    }

private:
    struct Timed {
        explicit Timed(Spent& total) : total_(total), from_(threadCpuNanos()) {}
        ~Timed() {
            total_.nanos += threadCpuNanos() - from_;
            ++total_.calls;
        }
        Timed(const Timed&) = delete;
        Timed& operator=(const Timed&) = delete;
        Spent& total_;
        int64_t from_;
    };
    platform::Renderer& inner_;
    Spent spent_;
};

// The headless backend with its renderer behind a TimedRenderer.
class TimedBackend : public platform::Backend {
public:
    explicit TimedBackend(std::unique_ptr<platform::Backend> inner)
        : inner_(std::move(inner)), renderer_(inner_->renderer()) {}
    const char* name() const override { return inner_->name(); }
    bool isHeadless() const override { return inner_->isHeadless(); }
    platform::Size frameSize() const override { return inner_->frameSize(); }
    bool pollEvent(platform::InputEvent& out) override { return inner_->pollEvent(out); }
    platform::Renderer& renderer() override { return renderer_; }
    platform::AudioDevice& audioDevice() override { return inner_->audioDevice(); }
    bool loadImage(const std::string& path, platform::Image& out) override { return inner_->loadImage(path, out); }
    bool savePNG(const std::string& path, const platform::Image& image) override {
        return inner_->savePNG(path, image);
    }
    std::string writableFolder(const std::string& appName) override { return inner_->writableFolder(appName); }
    bool openUrl(const std::string& url) override { return inner_->openUrl(url); }
    double now() override { return inner_->now(); }
    void waitFrame(double frameSeconds) override { inner_->waitFrame(frameSeconds); }
    TimedRenderer& timedRenderer() { return renderer_; }

private:
    std::unique_ptr<platform::Backend> inner_;
    TimedRenderer renderer_;
};

enum class Shape { Flat, Deep };
enum class Change { Static, MovingParent, AllTurning };

// The board's sprites: dots at a third of their size, one in three turned like a path segment.
std::shared_ptr<platform::Sprite> boardSprite(int i, Change change) {
    auto s = platform::Sprite::create(kImage);
    s->setPosition(static_cast<float>((i * 37) % 540), static_cast<float>((i * 91) % 960));
    s->setScale(0.33f);
    if (i % 3 == 0) s->setRotation(static_cast<float>((i * 53) % 360));
    if (change == Change::AllTurning)
        s->runAction(platform::RepeatForever::create(platform::RotateBy::create(2.f, 90.f)));
    return s;
}

void moveForever(platform::Node& node) {
    const platform::Vec2 from = node.getPosition(), to{from.x + 300.f, from.y - 200.f};
    node.runAction(platform::RepeatForever::create(
        platform::Sequence::create({platform::MoveTo::create(1.f, to), platform::MoveTo::create(1.f, from)})));
}

class Tree {
public:
    ~Tree() { platform::Engine::destroy(); }

    // False when the backend cannot be made here.
    bool start(Shape shape, Change change, int sprites) {
        auto inner = platform::createHeadlessBackend(kFrame, "software");
        if (!inner) return false;
        auto backend = std::make_unique<TimedBackend>(std::move(inner));
        backend_ = backend.get();
        bench::startEngineOnResources(std::move(backend), kFrame, dataDir_.path());
        auto scene = platform::Scene::create();
        nodes_ = 1;
        if (shape == Shape::Flat) {
            auto board = platform::Node::create();
            board->setPosition(kOffFrame, 0.f);
            for (int i = 0; i < sprites; ++i) board->addChild(boardSprite(i, change));
            if (change == Change::MovingParent) moveForever(*board);
            scene->addChild(board);
            nodes_ += 1 + sprites;
        } else {
            const int groups = sprites / (kLayers * kGroupSprites);
            int i = 0;
            for (int l = 0; l < kLayers; ++l) {
                auto layer = platform::Node::create();
                layer->setPosition(kOffFrame, 0.f);
                for (int g = 0; g < groups; ++g) {
                    auto group = platform::Node::create();
                    group->setPosition(static_cast<float>(g % 10) * 5.f, static_cast<float>(g / 10) * 5.f);
                    for (int k = 0; k < kGroupSprites; ++k) group->addChild(boardSprite(i++, change));
                    layer->addChild(group);
                }
                if (change == Change::MovingParent && l == 0) moveForever(*layer);
                scene->addChild(layer, l);
                nodes_ += 1 + groups * (1 + kGroupSprites);
            }
        }
        platform::engine().runWithScene(scene);
        return true;
    }

    // One whole frame; the engine's own thread CPU nanoseconds, and the renderer's apart. Of the
    // frame's clock reads, the two around it and one of each timed renderer call are left in.
    double frame(double clockRead, int64_t& rendererNanos) {
        backend_->timedRenderer().takeSpent();
        const int64_t from = threadCpuNanos();
        platform::engine().stepFrame(1.f / 60.f);
        platform::engine().drawFrame();
        const int64_t whole = threadCpuNanos() - from;
        const TimedRenderer::Spent spent = backend_->timedRenderer().takeSpent();
        rendererNanos = spent.nanos;
        return static_cast<double>(whole - spent.nanos) - (spent.calls + 1) * clockRead;
    }

    int nodes() const { return nodes_; }

private:
    TempFolder dataDir_;
    TimedBackend* backend_ = nullptr;
    int nodes_ = 0;
};

void tree(benchmark::State& state, Shape shape, Change change) {
    Tree tree;
    if (!tree.start(shape, change, static_cast<int>(state.range(0)))) {
        state.SkipWithError("the software renderer is not available here");
        return;
    }
    const double clockRead = clockReadNanos();
    int64_t rendererNanos = 0;
    // The first frames sort the children, grow the draw buffers and fill the caches.
    for (int i = 0; i < 5; ++i) tree.frame(clockRead, rendererNanos);
    double engineNanos = 0, rendererTotal = 0;
    for (auto _ : state) {
        const double own = tree.frame(clockRead, rendererNanos);
        state.SetIterationTime(std::max(own, 0.0) * 1e-9);
        engineNanos += own;
        rendererTotal += static_cast<double>(rendererNanos);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["ns_per_node"] = engineNanos / iterations / tree.nodes();
    state.counters["renderer_us"] = rendererTotal / iterations * 1e-3;
    state.counters["nodes"] = tree.nodes();
    state.counters["quads"] = platform::engine().lastQuads();
    state.counters["draw_calls"] = platform::engine().lastDrawCalls();
    state.counters["clock_read_ns"] = clockRead;
}

}  // namespace

int main(int argc, char** argv) {
    platform::logging::setQuiet(true);
    const std::pair<const char*, Shape> shapes[] = {{"flat", Shape::Flat}, {"deep", Shape::Deep}};
    const std::pair<const char*, Change> changes[] = {
        {"static", Change::Static}, {"moving_parent", Change::MovingParent}, {"all_turning", Change::AllTurning}};
    for (const auto& [shapeName, shape] : shapes) {
        for (const auto& [changeName, change] : changes) {
            benchmark::RegisterBenchmark(("tree/" + std::string(shapeName) + "/" + changeName).c_str(), tree, shape,
                                         change)
                ->Arg(1000)
                ->Arg(10000)
                ->UseManualTime()
                ->Unit(benchmark::kMicrosecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
