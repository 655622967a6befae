// bench_frame.cpp: one frame at 540x960 of 300 tinted, rotating sprites, 200 glyphs and two
// running particle bursts, update and draw timed apart, on the software and OpenGL renderers.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Actions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/draw/Label.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/Sprite.h"
#include "platform/draw/TextureCache.h"
#include "support/TempFolder.h"

namespace {

using Clock = std::chrono::steady_clock;
// The backend and the engine config both take this size. BenchScene::start() scatters its sprites
// with the literals 540 and 960, so a change here has to be made there too.
constexpr platform::Size kFrame{540, 960};

// Every byte gets the same value, alpha included: 255 gives opaque white, which lets a sprite's
// tint show unaltered. The cast comes first so that the product is computed in size_t rather than
// int.
platform::Image solid(int w, int h, uint8_t grey) {
    platform::Image image;
    image.width = w;
    image.height = h;
    image.rgba.assign(static_cast<size_t>(w) * h * 4, grey);
    return image;
}

// Resources in a temporary folder: a sprite image, a particle image, and a font of 95 block glyphs.
class BenchResources {
public:
    // The folder has to exist before write(), since std::ofstream creates no directories.
    BenchResources() { std::filesystem::create_directories(folder_.file("resources/common")); }
    void write(platform::Backend& backend) const {
        const std::string dir = folder_.file("resources/common/");
        backend.savePNG(dir + "sprite.png", solid(48, 48, 255));
        backend.savePNG(dir + "star.png", solid(16, 16, 255));
        backend.savePNG(dir + "font.png", solid(256, 128, 255));
        std::ofstream fnt(dir + "font.fnt");
        fnt << "common lineHeight=18 base=14 pages=1\npage id=0 file=\"font.png\"\n";
        for (int c = 32; c < 127; ++c) {
            const int i = c - 32;
            // Glyph cells are 16 wide and 18 high, sixteen to a row: 'A' (65) has i = 33, so x =
            // 16 and y = 36. The last, i = 94, starts at x = 224, y = 90 and ends at y = 106,
            // inside the 256x128 image.
            fnt << "char id=" << c << " x=" << (i % 16) * 16 << " y=" << (i / 16) * 18
                << " width=12 height=16 xoffset=1 yoffset=1 xadvance=13 page=0\n";
        }
    }
    // The folder of the bucket folders, and the writable folder.
    std::string resourceRoot() const { return folder_.file("resources"); }
    std::string dataDir() const { return folder_.file("data"); }

private:
    TempFolder folder_;
};

// Needs a running engine, whose texture cache loads the image. Removal on finish matters to
// BenchScene::refill(), which learns that a burst is over from its expired weak pointer.
std::shared_ptr<platform::ParticleSystem> burst(float x, float y) {
    auto p = platform::ParticleSystem::createExplosion();
    p->setAutoRemoveOnFinish(true);
    p->setTexture(platform::engine().textures().addImage("star.png"));
    p->setTotalParticles(20);
    p->setEmissionRate(1000);
    p->setBlendFunc(platform::BlendFunc::alphaPremultiplied());
    p->setStartColor({0.81f, 0.24f, 0, 1});
    p->setEndColor({1, 0.9f, 0, 1});
    p->setStartSize(15);
    p->setStartSizeVar(5);
    p->setEndSize(10);
    p->setEndSizeVar(5);
    p->setSpeed(75);
    p->setSpeedVar(25);
    p->setLife(0.5f);
    p->setLifeVar(1.0f);
    p->setPosition(x, y);
    return p;
}

// Works through the one global engine, so a successful start() must be matched by stop() before
// another scene starts. After a failed start() there is no engine to destroy.
class BenchScene {
public:
    // False when the renderer cannot be made here.
    bool start(const std::string& renderer) {
        auto backend = platform::createHeadlessBackend(kFrame, renderer);
        if (!backend) return false;
        // The files are written while the backend is still owned here, before the move below, and
        // before any sprite, label or burst asks for them.
        resources_.write(*backend);
        platform::EngineConfig config;
        config.frameSize = kFrame;
        config.resourceRoot = resources_.resourceRoot();
        config.writablePath = resources_.dataDir();
        platform::Engine::create(std::move(backend), config);
        scene_ = platform::Scene::create();
        platform::engine().runWithScene(scene_);
        for (int i = 0; i < 300; ++i) {
            auto s = platform::Sprite::create("sprite.png");
            // A fixed scatter, the same in each run: i = 15 gives x = 555 % 540 = 15 and y = 1365
            // % 960 = 405.
            s->setPosition(static_cast<float>((i * 37) % 540), static_cast<float>((i * 91) % 960));
            s->setRotation(static_cast<float>((i * 13) % 360));
            // The casts wrap modulo 256: i = 40 gives red 280 - 256 = 24, and i = 299 gives green
            // -44 + 256 = 212.
            s->setColor({static_cast<uint8_t>(i * 7), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 3)});
            s->setOpacity(220);
            s->runAction(platform::RepeatForever::create(platform::RotateBy::create(2.f, 90.f)));
            scene_->addChild(s);
        }
        for (int i = 0; i < 4; ++i) {
            std::string text;
            // Codes run from 33 to 122, all within the font's 32 to 126 and never a space, so four
            // labels of 50 make 200 visible glyphs.
            for (int c = 0; c < 50; ++c) text.push_back(static_cast<char>(33 + (c * 7 + i) % 90));
            auto label = platform::Label::createWithBMFont("font.fnt", text);
            label->setPosition(270, 200.f + 150.f * i);
            scene_->addChild(label);
        }
        refill();
        return true;
    }
    // Bursts that finished are replaced, so two always run.
    void refill() {
        std::erase_if(bursts_, [](const std::weak_ptr<platform::ParticleSystem>& b) { return b.expired(); });
        while (bursts_.size() < 2) {
            // An empty list puts the first burst at x = 150 and the second at 390; when one burst
            // survives, its new companion goes to 390.
            auto b = burst(bursts_.empty() ? 150.f : 390.f, 480);
            // The scene must take its reference here: the list holds only a weak one, and the
            // local pointer ends with this pass of the loop.
            scene_->addChild(b);
            bursts_.push_back(b);
        }
    }
    void stop() {
        bursts_.clear();
        // The scene is released while the engine whose textures its nodes use still exists.
        scene_.reset();
        platform::Engine::destroy();
    }

private:
    BenchResources resources_;
    std::shared_ptr<platform::Scene> scene_;
    std::vector<std::weak_ptr<platform::ParticleSystem>> bursts_;
};

double seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// part: "update", "draw" or "frame" (both). Draws are not waited for one by one: over many
// iterations the OpenGL queue fills and the loop runs at the renderer's sustained rate.
void frame(benchmark::State& state, const std::string& renderer, const std::string& part) {
    BenchScene bench;
    if (!bench.start(renderer)) {
        state.SkipWithError(("the " + renderer + " renderer is not available here").c_str());
        return;
    }
    for (auto _ : state) {
        // Replacing bursts, with its allocations, stays outside the timed span.
        bench.refill();
        const auto t0 = Clock::now();
        // Each test names the part that leaves the step out, so "frame" passes both and runs
        // update, then draw.
        if (part != "draw") platform::engine().stepFrame(1.f / 60.f);
        if (part != "update") platform::engine().drawFrame();
        state.SetIterationTime(seconds(t0, Clock::now()));
    }
    // The counters come from the engine, so they are read before stop() destroys it.
    state.counters["quads"] = platform::engine().lastQuads();
    state.counters["draw_calls"] = platform::engine().lastDrawCalls();
    bench.stop();
}

// Reading a frame back (what a screenshot adds, and what waits for OpenGL to finish).
void readBack(benchmark::State& state, const std::string& renderer) {
    auto backend = platform::createHeadlessBackend(kFrame, renderer);
    if (!backend) {
        state.SkipWithError(("the " + renderer + " renderer is not available here").c_str());
        return;
    }
    platform::Image pixels;
    // One empty frame is begun and ended first, so that the reads have a finished frame to copy.
    // No engine is needed, as the backend's renderer is used directly.
    backend->renderer().beginFrame({0, 0, 0, 255});
    backend->renderer().endFrame();
    for (auto _ : state) backend->renderer().readPixels(pixels);
}

}  // namespace

int main(int argc, char** argv) {
    platform::logging::setQuiet(true);
    std::vector<std::string> renderers{"software"};
    // The probe backend is a temporary, gone before either branch runs; each benchmark makes its
    // own.
    if (platform::createHeadlessBackend(kFrame, "opengl")) {
        renderers.push_back("opengl");
    } else {
        std::printf("bench_frame: OpenGL through the offscreen driver is not available; only software is measured\n");
    }
    for (const std::string& r : renderers) {
        for (const char* part : {"update", "draw", "frame"}) {
            // Manual time makes the reported figure the one passed to SetIterationTime, without
            // the refill. Each repetition calls frame() anew, with its own engine and scene, and
            // only aggregates over the five are printed.
            benchmark::RegisterBenchmark(("frame_" + std::string(part) + "/" + r).c_str(), frame, r, std::string(part))
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
        }
        // The loop of readBack() holds nothing but the read, so the library's own timing serves.
        benchmark::RegisterBenchmark(("read_back/" + r).c_str(), readBack, r)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
