// Engine.h: the director. Owns the services (screen, files, scheduler, actions, events,
// caches, audio, store, random) and the running scene, and advances one frame at a time.
// One engine exists at a time; tests create and destroy it freely.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/ActionManager.h"
#include "platform/core/Events.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Screen.h"

namespace platform {

// The services of the floors above the core: whoever uses one includes its header.
class Audio;
class Backend;
class FontCache;
class HostBridge;
class KeyValueStore;
class SpriteFrameCache;
class TextureCache;
struct DrawBuffers;

struct EngineConfig {
    Size frameSize{540, 960};
    std::string resourceRoot;  // holds sd/ hd/ ... common/
    std::string writablePath;  // created if missing; a separator is added when absent
    uint32_t seed = 5489u;
    std::string storeFileName = "settings.json";
    std::function<int64_t()> wallClock;  // empty: the backend's
};

class Engine {
public:
    // Replaces any engine that exists.
    static Engine& create(std::unique_ptr<Backend> backend, const EngineConfig& config);
    static void destroy();
    static Engine& get();
    static bool exists();
    // Hooks that let singletons of the game drop their state with the engine (tests).
    static void addResetHook(void (*hook)());

    ~Engine();
    Backend& backend() { return *backend_; }
    Screen& screen() { return screen_; }
    FileUtils& files() { return files_; }
    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actions() { return actions_; }
    EventDispatcher& events() { return events_; }
    TextureCache& textures() { return *textures_; }
    SpriteFrameCache& spriteFrames() { return *frames_; }
    FontCache& fonts() { return *fonts_; }
    Audio& audio() { return *audio_; }
    KeyValueStore& store() { return *store_; }
    Random& random() { return random_; }
    HostBridge& host() { return *host_; }

    // --- scenes
    void runWithScene(std::shared_ptr<Scene> scene);
    // Immediate replacement.
    void replaceScene(std::shared_ptr<Scene> scene);
    // Fades out to `colour` over half the duration, swaps, fades in over the other half.
    void replaceSceneWithFade(std::shared_ptr<Scene> scene, float duration, Color3B colour);
    Scene* getRunningScene() const { return running_.get(); }
    bool isInTransition() const { return transition_.has_value(); }

    // --- screen shortcuts
    Size getVisibleSize() const { return screen_.getVisibleSize(); }
    Vec2 getVisibleOrigin() const { return screen_.getVisibleOrigin(); }
    Size getWinSize() const { return screen_.getDesignSize(); }

    // --- the frame
    // Host inbox, scheduler (per-frame updates, then timers), actions, physics step, scene switch,
    // and the release of resources no node uses any more.
    void stepFrame(float dt);
    // Atlases, fonts and textures that nothing outside their caches holds are let go.
    void releaseUnusedResources();
    // Draws the running scene (and the transition's veil) through the backend's renderer.
    void drawFrame();
    // Counts of the last drawFrame, for stats.
    unsigned lastDrawCalls() const { return lastDrawCalls_; }
    unsigned lastQuads() const { return lastQuads_; }
    double lastFill() const { return lastFill_; }
    uint64_t frameCount() const { return frames_count_; }
    double gameTime() const { return time_; }
    void setAnimationInterval(double s) { interval_ = s; }
    double getAnimationInterval() const { return interval_; }
    // The frame loop's animation: while stopped, frames are neither stepped nor drawn.
    void startAnimation() { animating_ = true; }
    void stopAnimation() { animating_ = false; }
    bool isAnimating() const { return animating_; }

    // --- calendar time (nanoseconds since the Unix epoch), for what runs on while the program is
    // closed; frames never read it. From the configured clock, else the backend's; tests replace it.
    using WallClock = std::function<int64_t()>;
    int64_t wallClockNanos() const;
    void setWallClock(WallClock clock) { wallClock_ = std::move(clock); }

    // --- input in window pixels (converted to design units)
    void touchDown(int id, Vec2 pixel);
    void touchMove(int id, Vec2 pixel);
    void touchUp(int id, Vec2 pixel);

    // A fresh order-of-arrival number for a node joining a parent (or changing z-order).
    uint64_t nextOrderOfArrival() { return ++arrival_; }
    // Drops the actions, timers, listeners and host call-backs aimed at `target`.
    void forgetTarget(Node* target);

private:
    Engine(std::unique_ptr<Backend> backend, const EngineConfig& config);
    struct Transition {
        std::shared_ptr<Scene> incoming;
        float duration;
        double elapsed = 0.0;
        Color3B colour;
        bool swapped = false;
    };
    void switchTo(std::shared_ptr<Scene> scene);

    std::unique_ptr<Backend> backend_;
    Screen screen_;
    FileUtils files_;
    Scheduler scheduler_;
    ActionManager actions_;
    EventDispatcher events_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<SpriteFrameCache> frames_;
    std::unique_ptr<FontCache> fonts_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<KeyValueStore> store_;
    Random random_;
    std::unique_ptr<HostBridge> host_;
    std::shared_ptr<Scene> running_;
    std::optional<Transition> transition_;
    std::unique_ptr<DrawBuffers> drawBuffers_;
    uint64_t frames_count_ = 0;
    double time_ = 0.0;
    double interval_ = 1.0 / 60.0;
    bool animating_ = true;
    unsigned lastDrawCalls_ = 0, lastQuads_ = 0;
    double lastFill_ = 0;
    uint64_t arrival_ = 0;
    WallClock wallClock_;
};

// Short forms used all over the game.
inline Engine& engine() {
    return Engine::get();
}

}  // namespace platform
