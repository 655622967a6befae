// MonkeyGame.cpp: the launch on a headless engine and the inputs, as the play harness delivers them.
#include "MonkeyGame.h"

#include <functional>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Physics.h"
#include "platform/core/Scene.h"
#include "screen/GUILayer.h"

namespace monkey {

namespace {
constexpr float kFrameSeconds = 1.f / 60.f;
constexpr int64_t kNanosPerFrame = 1'000'000'000LL / 60;
}  // namespace

MonkeyGame::MonkeyGame(uint32_t seed) : folderPath_(folder_.path()) {
    platform::logging::setQuiet(true);
    platform::EngineConfig config;
    config.frameSize = kFrame;
    config.resourceRoot = VORLEN_SOURCE_DIR "/resources";
    config.writablePath = folderPath_;
    config.seed = seed;
    auto& engine = platform::Engine::create(platform::createHeadlessBackend(kFrame), config);
    engine.setWallClock([this] { return wallNow_; });
    engine.host().setEndpoint(&hostEnd_);
    app_ = std::make_unique<app::GameApp>();
    app_->initGLContextAttrs();
    app_->applicationDidFinishLaunching();
}

MonkeyGame::~MonkeyGame() {
    platform::engine().host().setEndpoint(nullptr);
    app_.reset();
    platform::Engine::destroy();
    platform::logging::setQuiet(false);
}

void MonkeyGame::frames(int count) {
    auto& engine = platform::engine();
    for (int i = 0; i < count; ++i) {
        if (!engine.isAnimating()) continue;
        engine.stepFrame(kFrameSeconds);
        wallNow_ += kNanosPerFrame;
    }
}

void MonkeyGame::touchDown(int id, platform::Vec2 pixel) { platform::engine().touchDown(id, pixel); }

void MonkeyGame::touchMove(int id, platform::Vec2 pixel) { platform::engine().touchMove(id, pixel); }

void MonkeyGame::touchUp(int id, platform::Vec2 pixel) { platform::engine().touchUp(id, pixel); }

void MonkeyGame::key(const std::string& name, bool ctrl) { app_->onKey(name.c_str(), ctrl); }

void MonkeyGame::host(const std::string& text) { platform::engine().host().receive(text); }

void MonkeyGame::background() { app_->applicationDidEnterBackground(); }

void MonkeyGame::foreground() { app_->applicationWillEnterForeground(); }

void MonkeyGame::draw() { platform::engine().drawFrame(); }

void MonkeyGame::jumpClock(int64_t seconds) { wallNow_ += seconds * 1'000'000'000LL; }

screen::GUILayer* MonkeyGame::screen() const {
    const platform::Scene* scene = platform::engine().getRunningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren()) {
        if (auto* layer = dynamic_cast<screen::GUILayer*>(child.get())) return layer;
    }
    return nullptr;
}

platform::Vec2 MonkeyGame::toPixel(platform::Vec2 world) const {
    return platform::engine().screen().designToPixel(world);
}

std::vector<platform::Vec2> MonkeyGame::hitAreaCentres() const {
    std::vector<platform::Vec2> centres;
    const std::function<void(const platform::Node&)> walk = [&](const platform::Node& node) {
        if (!node.isVisible()) return;
        const platform::PhysicsBody* body = node.getPhysicsBody();
        if (body && body->isInWorld()) {
            const platform::Rect box = body->worldBox();
            centres.emplace_back(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
        }
        for (const platform::Node* child : node.sortedChildren()) walk(*child);
    };
    if (const platform::Scene* scene = platform::engine().getRunningScene()) walk(*scene);
    return centres;
}

double MonkeyGame::gameTime() const { return platform::engine().gameTime(); }

}  // namespace monkey
