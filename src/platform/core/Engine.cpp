// Engine.cpp: the one engine: services, scenes and the fade between them, and the frame.
#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/backend/Backend.h"
#include "platform/core/Elapsed.h"
#include "platform/core/KeyValueStore.h"
#include "platform/core/Log.h"
#include "platform/core/Physics.h"
#include "platform/draw/BMFont.h"
#include "platform/draw/Renderer.h"
#include "platform/draw/SpriteFrame.h"
#include "platform/draw/TextureCache.h"
#include "platform/host/HostBridge.h"

namespace platform {

namespace {
// A plain pointer: an engine left at exit is never torn down half-way through static destruction.
Engine*& instance() {
    static Engine* engine = nullptr;
    return engine;
}

std::vector<void (*)()>& resetHooks() {
    // Built on first use, so a hook may be added before main, whatever the order of static
    // initialisation.
    static std::vector<void (*)()> hooks;
    return hooks;
}

void runResetHooks() {
    for (auto* hook : resetHooks()) hook();
}
}  // namespace

Engine& Engine::create(std::unique_ptr<Backend> backend, const EngineConfig& config) {
    // Also runs the reset hooks when no engine exists yet, so a new engine starts with the game's
    // singletons already reset.
    destroy();
    instance() = new Engine(std::move(backend), config);
    return *instance();
}

void Engine::destroy() {
    // Hooks run while the old engine can still be reached through get().
    runResetHooks();
    Engine* current = instance();
    if (!current) return;
    // The scene leaves while the services it unregisters from still exist.
    current->transition_.reset();
    if (current->running_) {
        // Moving the scene out makes getRunningScene() null during onExit and cleanup, while this
        // local keeps the scene alive until both have returned.
        const std::shared_ptr<Scene> leaving = std::move(current->running_);
        leaving->onExit();
        leaving->cleanup();
    }
    // Nodes that outlive the engine see it gone while it is being torn down.
    instance() = nullptr;
    // From here get() aborts, so whatever runs during the teardown must ask exists() first.
    delete current;
}

Engine& Engine::get() {
    if (!instance()) {
        log("platform::engine() called while no engine exists");
        std::abort();
    }
    return *instance();
}

bool Engine::exists() {
    return instance() != nullptr;
}

void Engine::addResetHook(void (*hook)()) {
    auto& hooks = resetHooks();
    // A null or repeated hook is ignored, so each runs once per destroy(); hooks stay registered
    // for later engines.
    if (hook && std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

Engine::Engine(std::unique_ptr<Backend> backend, const EngineConfig& config)
    : backend_(std::move(backend)),
      textures_(std::make_unique<TextureCache>()),
      frames_(std::make_unique<SpriteFrameCache>()),
      fonts_(std::make_unique<FontCache>()),
      host_(std::make_unique<HostBridge>()),
      drawBuffers_(std::make_unique<DrawBuffers>()) {
    screen_.setFrameSize(config.frameSize);
    files_.setResourceRoot(config.resourceRoot);
    files_.setSearchPaths({"common"});
    files_.setWritablePath(config.writablePath);
    audio_ = std::make_unique<Audio>(backend_->audioDevice(), files_);
    store_ = std::make_unique<KeyValueStore>(files_.getWritablePath() + config.storeFileName);
    random_.seed(config.seed);
    wallClock_ = config.wallClock;
    events_.onCustomEvent = [](const std::string& name) { trace("event> %s", name.c_str()); };
}

Engine::~Engine() = default;

int64_t Engine::wallClockNanos() const {
    return wallClock_ ? wallClock_() : backend_->wallClockNanos();
}

// --- scenes

void Engine::switchTo(std::shared_ptr<Scene> scene) {
    // Kept until the new scene has entered: the caller may live in the old one.
    const std::shared_ptr<Scene> leaving = std::move(running_);
    // The old scene is fully out before the new one enters, and in between there is no running
    // scene. A null scene is allowed and leaves the engine without one.
    if (leaving) {
        leaving->onExit();
        leaving->cleanup();
    }
    running_ = std::move(scene);
    if (running_) running_->onEnter();
}

void Engine::runWithScene(std::shared_ptr<Scene> scene) {
    // Drops a fade in progress; if it had not reached its swap, its incoming scene never enters.
    transition_.reset();
    switchTo(std::move(scene));
}

void Engine::replaceScene(std::shared_ptr<Scene> scene) {
    transition_.reset();
    switchTo(std::move(scene));
}

void Engine::replaceSceneWithFade(std::shared_ptr<Scene> scene, float duration, Color3B colour) {
    // Besides skipping a pointless fade, this keeps the duration above zero for drawFrame, which
    // divides by half of it.
    if (duration <= 0.f) {
        replaceScene(std::move(scene));
        return;
    }
    // The running scene stays until stepFrame reaches the halfway point. A second call before then
    // replaces the first, whose scene is never entered.
    transition_ = Transition{std::move(scene), duration, 0.0, colour, false};
}

// --- the frame

void Engine::stepFrame(float dt) {
    host_->pump();
    scheduler_.update(dt);
    actions_.update(dt);
    if (running_ && running_->getPhysicsWorld()) running_->getPhysicsWorld()->update();
    if (transition_) {
        transition_->elapsed += dt;
        if (!transition_->swapped && hasElapsed(transition_->elapsed, transition_->duration * 0.5)) {
            transition_->swapped = true;
            switchTo(transition_->incoming);
        }
        if (transition_ && hasElapsed(transition_->elapsed, transition_->duration)) transition_.reset();
    }
    releaseUnusedResources();
    ++frames_count_;
    time_ += dt;
}

void Engine::releaseUnusedResources() {
    // Frames and fonts first: they hold the textures.
    frames_->removeUnusedSpriteFrames();
    fonts_->removeUnusedFonts();
    textures_->removeUnusedTextures();
}

void Engine::drawFrame() {
    Renderer& renderer = backend_->renderer();
    renderer.beginFrame({0, 0, 0, 255});
    {
        DrawContext ctx(&renderer, screen_.designToPixelTransform(), *drawBuffers_);
        if (running_) running_->visit(ctx, {screen_.getVisibleOrigin(), screen_.getVisibleSize()}, Affine{}, 255);
        if (transition_) {
            // The veil thickens to the swap and thins after it.
            const float half = transition_->duration * 0.5f;
            const auto phase = static_cast<float>(std::clamp(transition_->elapsed / half, 0.0, 2.0));
            const float alpha = phase <= 1.f ? phase : 2.f - phase;
            const Vec2 o = screen_.getVisibleOrigin();
            const Size v = screen_.getVisibleSize();
            const Vec2 corners[4] = {o, {o.x + v.width, o.y}, {o.x + v.width, o.y + v.height}, {o.x, o.y + v.height}};
            const Vec2 uvs[4] = {};
            const Color3B c = transition_->colour;
            ctx.quad(nullptr, Affine{}, corners, uvs,
                     {c.r, c.g, c.b, static_cast<uint8_t>(std::floor(alpha * 255.f + 0.5f))});
        }
        ctx.flush();
        lastDrawCalls_ = ctx.drawCalls();
        lastQuads_ = ctx.quads();
        lastFill_ = ctx.fill();
    }
    renderer.endFrame();
}

// --- input

void Engine::touchDown(int id, Vec2 pixel) {
    // Only the start of a touch is given the running scene, which may be null; moves and ends are
    // passed on by id alone.
    events_.touchBegan(id, screen_.pixelToDesign(pixel), running_.get());
}

void Engine::touchMove(int id, Vec2 pixel) {
    events_.touchMoved(id, screen_.pixelToDesign(pixel));
}

void Engine::touchUp(int id, Vec2 pixel) {
    events_.touchEnded(id, screen_.pixelToDesign(pixel));
}

void Engine::forgetTarget(Node* target) {
    actions_.removeAllActionsFromTarget(target);
    scheduler_.unscheduleAllForTarget(target);
    events_.removeEventListenersForTarget(target);
    host_->removeSelectorsForTarget(target);
}

}  // namespace platform
