// MonkeyGame.cpp: the launch on a headless engine and the inputs, as the play harness delivers them.
#include "MonkeyGame.h"

#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Physics.h"
#include "platform/core/Scene.h"
#include "screen/GUILayer.h"
#include "support/GameLaunch.h"

namespace monkey {

namespace {
constexpr float kFrameSeconds = 1.f / 60.f;
// The division drops the fraction, giving 16,666,666 ns, so 60 frames move the wall clock 40 ns
// less than a second.
constexpr int64_t kNanosPerFrame = 1'000'000'000LL / 60;
}  // namespace

// Looks for the exact text, without parsing it: a space after the colon would keep a request from
// being counted. The comparison adds 0 or 1, so a message counts once at most.
void CountingHost::deliver(const std::string& jsonText) {
    ++received;
    rewardRequests += jsonText.find(R"("calling_method_name":"showAdReward")") != std::string::npos;
}

// The engine keeps a callback that captures this object and a pointer to hostEnd_, so the object
// must stay at one address until the destructor has run.
MonkeyGame::MonkeyGame(uint32_t seed, platform::Size frame) : folderPath_(folder_.path()), frame_(frame) {
    platform::logging::setQuiet(true);
    app_ = testsupport::launchGame(folderPath_, {.frame = frame_, .seed = seed});
    // The game screen, the only reader of both, comes after the splash.
    platform::engine().setWallClock([this] { return wallNow_; });
    platform::engine().host().setEndpoint(&hostEnd_);
}

// The endpoint is detached first, then the app goes before the engine it runs on. The members
// outlive this body, so the temporary folder and the clock value are still there while the engine
// is destroyed.
MonkeyGame::~MonkeyGame() {
    platform::engine().host().setEndpoint(nullptr);
    app_.reset();
    platform::Engine::destroy();
    platform::logging::setQuiet(false);
}

void MonkeyGame::frames(int count) {
    auto& engine = platform::engine();
    for (int i = 0; i < count; ++i) {
        // Asked again before each step, since a step may change the answer. A skipped frame leaves
        // the wall clock where it is too.
        if (!engine.isAnimating()) continue;
        engine.stepFrame(kFrameSeconds);
        wallNow_ += kNanosPerFrame;
    }
}

void MonkeyGame::touchDown(int id, platform::Vec2 pixel) {
    platform::engine().touchDown(id, pixel);
}

void MonkeyGame::touchMove(int id, platform::Vec2 pixel) {
    platform::engine().touchMove(id, pixel);
}

void MonkeyGame::touchUp(int id, platform::Vec2 pixel) {
    platform::engine().touchUp(id, pixel);
}

void MonkeyGame::key(const std::string& name, bool ctrl) {
    app_->onKey(name.c_str(), ctrl);
}

void MonkeyGame::host(const std::string& text) {
    platform::engine().host().receive(text);
}

void MonkeyGame::background() {
    app_->applicationDidEnterBackground();
}

void MonkeyGame::foreground() {
    app_->applicationWillEnterForeground();
}

void MonkeyGame::draw() {
    platform::engine().drawFrame();
}

// Moves the wall clock alone: no frame is stepped.
void MonkeyGame::jumpClock(int64_t seconds) {
    wallNow_ += seconds * 1'000'000'000LL;
}

// Looks only at the scene's direct children. The pointer is borrowed from the tree, so ask again
// after stepping frames.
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

std::vector<MonkeyGame::HitArea> MonkeyGame::hitAreas() const {
    std::vector<HitArea> areas;
    const std::function<void(const platform::Node&)> walk = [&](const platform::Node& node) {
        // Returning here leaves out the whole branch, so a visible button under a hidden parent is
        // not listed.
        if (!node.isVisible()) return;
        const platform::PhysicsBody* body = node.getPhysicsBody();
        if (body && body->isInWorld()) {
            const platform::Rect box = body->worldBox();
            areas.push_back({node.getName(), {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2}});
        }
        for (const platform::Node* child : node.sortedChildren()) walk(*child);
    };
    if (const platform::Scene* scene = platform::engine().getRunningScene()) walk(*scene);
    return areas;
}

bool MonkeyGame::tapNamed(const std::string& name) {
    const auto areas = hitAreas();
    // Walked backwards because the list is in draw order, which puts the front-most match last.
    for (auto it = areas.rbegin(); it != areas.rend(); ++it) {
        if (it->name != name) continue;
        const platform::Vec2 pixel = toPixel(it->centre);
        touchDown(0, pixel);
        // The touch is held for one frame and another follows the release, so two frames have been
        // requested by the time this returns true.
        frames(1);
        touchUp(0, pixel);
        frames(1);
        return true;
    }
    return false;
}

bool MonkeyGame::waitForBoard(float seconds) {
    // The default of 6 seconds allows 360 tries. The board is looked for before stepping, so one
    // that is already there costs just the two frames below. In the background nothing is stepped
    // and the tries run out.
    for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
        if (screen() && screen()->getBoard()) {
            // The dots' hit areas join the world at the next physics step.
            frames(2);
            return true;
        }
        frames(1);
    }
    return false;
}

double MonkeyGame::gameTime() const {
    return platform::engine().gameTime();
}

}  // namespace monkey
