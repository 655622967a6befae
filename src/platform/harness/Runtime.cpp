// Runtime.cpp: start-up in the order the contract needs it (bad input before anything opens), the
// frame's stages, and the tear-down.
#include "platform/harness/Runtime.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/harness/Application.h"
#include "platform/harness/BackendChoice.h"
#include "platform/harness/ResourceSearch.h"
#include "platform/harness/ScratchDataFolder.h"
#include "platform/harness/ScriptFeed.h"
#include "platform/host/DesktopHost.h"

namespace platform::harness {

namespace {

// The fixed step of a headless frame, and the wait asked of a headless backend: 60 frames make one
// simulated second.
constexpr float kFrameSeconds = 1.f / 60.f;
// A long stall (debugger, suspended laptop) must not turn into one giant step.
constexpr double kLongestStep = 0.25;

// False when the file cannot be opened. An empty file gives true and an empty string.
bool readWholeFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Mixes the two clocks' counts and keeps the low 32 bits, the part that changes fastest.
uint32_t clockSeed() {
    return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                 std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

// Takes copies of both descriptions and does nothing else, because a constructor could not hand
// back a StartFailure. The host, application and script runner stay null until start fills them
// in.
Runtime::Runtime(const Options& options, const AppDescription& description)
    : options_(options), description_(description) {}

// Covers a caller that drops the runtime without calling stop; the exit status is then lost.
Runtime::~Runtime() {
    if (!stopped_) stop();
}

// Each step that can fail comes before Engine::create, so a null return leaves no engine to tear
// down; the feed, backend and scratch folder are held by local owners until then.
std::unique_ptr<Runtime> Runtime::start(const Options& o, const AppDescription& app, StartFailure& failure) {
    logging::setTracing(o.headless || o.trace);
    if (!o.logFile.empty() && !logging::setLogFile(o.logFile)) {
        failure = {2, "cannot open the log file " + o.logFile};
        return nullptr;
    }
    std::vector<ScriptCommand> commands;
    std::unique_ptr<ScriptFeed> feed;
    // A pipe is fed to the runner line by line during the frames, while a plain file is read and
    // parsed whole here, so a mistake anywhere in it is reported before a window opens.
    if (!o.script.empty() && ScriptFeed::isPipe(o.script)) {
        std::string error;
        feed = ScriptFeed::open(o.script, error);
        if (!feed) {
            failure = {2, error};
            return nullptr;
        }
    } else if (!o.script.empty()) {
        std::string text, error;
        if (!readWholeFile(o.script, text)) {
            failure = {2, "cannot read the script " + o.script};
            return nullptr;
        }
        auto parsed = parseScript(text, error);
        if (!parsed) {
            failure = {2, o.script + ": " + error};
            return nullptr;
        }
        commands = std::move(*parsed);
    }

    std::string searched;
    const std::string resources = findResources(o.resources, app.name, searched);
    if (resources.empty()) {
        failure = {1, "the resources were not found (searched: " + searched + "); pass --resources DIR"};
        return nullptr;
    }

    BackendRequest request;
    request.size = o.size;
    request.headless = o.headless;
    request.renderer = o.renderer;
    request.fullscreen = o.fullscreen;
    request.title = app.windowTitle;
    if (!app.iconFile.empty()) request.iconPath = resources + "/" + app.iconFile;
    request.barColour = app.backgroundColour;
    if (!o.headless) {
        // The window's own file in the settings folder, apart from the game's settings.
        std::string folder = o.dataDir.empty() ? userFolder(app.name) : o.dataDir;
        // The file name is appended directly, so "save" must become "save/" to give
        // "save/window.json". With no folder at all, geometryFile stays unset.
        if (!folder.empty() && folder.back() != '/') folder += '/';
        if (!folder.empty()) request.geometryFile = folder + "window.json";
    }
    auto backend = chooseBackend(request);
    if (!backend) {
        failure = {1, o.headless ? "the headless renderer could not start" : noWindowAdvice(request)};
        return nullptr;
    }

    std::unique_ptr<ScratchDataFolder> scratch;
    // A headless run without --data-dir starts in a fresh folder, so it finds no settings or
    // scores from earlier runs.
    if (o.headless && o.dataDir.empty()) {
        std::string error;
        scratch = ScratchDataFolder::create(app.name, error);
        if (!scratch) {
            failure = {1, error};
            return nullptr;
        }
    }
    EngineConfig config;
    // Read now, because the backend is moved into the engine below and is reached through engine()
    // from then on.
    config.frameSize = backend->frameSize();
    config.resourceRoot = resources;
    config.writablePath = scratch ? scratch->path() : o.dataDir.empty() ? backend->writableFolder(app.name) : o.dataDir;
    // Last resort, a folder under the current one: an application named "tiles" gets
    // "./tiles-data/".
    if (config.writablePath.empty()) config.writablePath = "./" + app.name + "-data/";
    // Without --seed even a headless run is seeded from the clock, so a run that must repeat
    // exactly has to name its seed.
    config.seed = o.seed.value_or(clockSeed());
    config.wallClock = app.wallClock;
    Engine::create(std::move(backend), config);

    std::unique_ptr<Runtime> rt(new Runtime(o, app));
    rt->scratchData_ = std::move(scratch);
    DesktopHost::Options hostOptions;
    hostOptions.mode = o.host == HostMode::Auto ? DesktopHost::Mode::Auto : DesktopHost::Mode::Silent;
    hostOptions.browserAllowed = !o.noBrowser;
    rt->host_ = std::make_unique<DesktopHost>(hostOptions, app.host);
    // Connected before the application launches, so that calls to the host during the launch have
    // an endpoint.
    engine().host().setEndpoint(rt->host_.get());

    rt->app_ = app.makeApplication();
    rt->app_->applicationDidFinishLaunching();

    // The raw pointer stays good in the callbacks: the runtime cannot be copied and lives at one
    // heap address, and stop drops the script runner before the rest.
    Runtime* self = rt.get();
    ScriptRunner::Hooks hooks;
    hooks.app = rt->app_.get();
    hooks.locateCell = app.cellLocator;
    hooks.capture = [self](Image& out) { return self->capture(out); };
    hooks.sink = &rt->files_;
    rt->script_ = std::make_unique<ScriptRunner>(std::move(hooks), engine().backend().isHeadless());
    if (feed) {
        rt->feed_ = std::move(feed);
    } else if (!o.script.empty()) {
        // A script file's end is the program's end: status 0 when it succeeded, 2 with its error
        // printed when it failed.
        rt->script_->run(commands, [self](const ScriptOutcome& outcome) {
            if (!outcome.ok) std::fprintf(stderr, "%s: %s\n", self->description_.name.c_str(), outcome.error.c_str());
            self->finish(outcome.ok ? 0 : 2);
        });
    }
    // Taken last, so that the time spent launching does not count in the first frame's step.
    rt->lastFrameTime_ = engine().backend().now();
    return rt;
}

// --- the frame

bool Runtime::frame() {
    if (finished_) return false;
    if (feed_) {
        // Unlike a script file, a line that succeeds does not end the program; a failed line ends
        // it with 2 and a quit line with 0.
        feed_->poll(*script_, [this](const ScriptOutcome& outcome) {
            if (!outcome.ok) std::fprintf(stderr, "%s: %s\n", description_.name.c_str(), outcome.error.c_str());
            if (!outcome.ok || outcome.quit) finish(outcome.ok ? 0 : 2);
        });
        // On the simulated clock time stands still between lines, so a run is the same however
        // fast the lines come.
        if (engine().backend().isHeadless() && script_->idle()) return !finished_;
    }
    // A script's taps and keys are input: the frame's update is timed from before they run.
    const auto start = std::chrono::steady_clock::now();
    script_->beforeFrame();
    if (finished_) return false;
    const float dt = nextDelta();
    input();
    // While the engine is not animating, steps, drawing and statistics stop, but input and the
    // script go on, so an event can still wake it. nextDelta has already run, so the pause is not
    // made up later.
    if (engine().isAnimating()) {
        update(dt, start);
        // Headless frames are not drawn unless --stats wants the timing; capture draws on demand
        // when a screenshot needs it.
        if (options_.stats || !engine().backend().isHeadless()) draw();
        stats_.addFrame(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    script_->afterFrame(dt);
    return !finished_;
}

// After a stall of 3 s the step is 0.25 s, and as lastFrameTime_ still moves to now, the other
// 2.75 s are dropped instead of being spread over later frames.
float Runtime::nextDelta() {
    if (engine().backend().isHeadless()) return kFrameSeconds;
    const double now = engine().backend().now();
    const double dt = std::min(now - lastFrameTime_, kLongestStep);
    lastFrameTime_ = now;
    return static_cast<float>(dt);
}

// Empties the backend's queue each frame. Touches go to the engine, keys and background changes to
// the application. Quit just marks the end: the events after it and the rest of this frame still
// run.
void Runtime::input() {
    InputEvent ev;
    Engine& e = engine();
    while (e.backend().pollEvent(ev)) {
        switch (ev.type) {
            case InputEvent::Type::TouchDown: e.touchDown(ev.id, {ev.x, ev.y}); break;
            case InputEvent::Type::TouchMove: e.touchMove(ev.id, {ev.x, ev.y}); break;
            case InputEvent::Type::TouchUp: e.touchUp(ev.id, {ev.x, ev.y}); break;
            case InputEvent::Type::Key: app_->onKey(ev.key.c_str(), ev.ctrl); break;
            case InputEvent::Type::Quit: finish(0); break;
            case InputEvent::Type::Background: app_->applicationDidEnterBackground(); break;
            case InputEvent::Type::Foreground: app_->applicationWillEnterForeground(); break;
            case InputEvent::Type::None: break;
        }
    }
}

void Runtime::update(float dt, std::chrono::steady_clock::time_point inputStart) {
    engine().stepFrame(dt);
    stats_.addUpdate(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inputStart).count());
    // Counts stepped frames, not calls of frame(), for the statistics line.
    ++steppedFrames_;
}

void Runtime::draw() {
    const auto t0 = std::chrono::steady_clock::now();
    engine().drawFrame();
    // Remembers which frame is on the drawable, so that capture can tell whether it must draw
    // again.
    drawnFrame_ = engine().frameCount();
    drewOnce_ = true;
    stats_.addDraw(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count(),
                   engine().lastDrawCalls());
}

void Runtime::waitForNextFrame() {
    Backend& b = engine().backend();
    // The same condition under which frame() steps nothing: with no line to run, it waits on the
    // pipe instead of pacing frames.
    if (feed_ && b.isHeadless() && script_->idle()) {
        feed_->waitForLine(0.05);
        return;
    }
    b.waitFrame(b.isHeadless() ? kFrameSeconds : engine().getAnimationInterval());
}

bool Runtime::capture(Image& out) {
    // A screenshot shows exactly what this frame draws, drawn now if no frame stage drew it.
    Engine& e = engine();
    // drawnFrame_ starts at 0, which could match the frame count before anything was drawn;
    // drewOnce_ tells the two cases apart. This draw is left out of the statistics.
    if (drawnFrame_ != e.frameCount() || !drewOnce_) e.drawFrame();
    drewOnce_ = true;
    drawnFrame_ = e.frameCount();
    return e.backend().renderer().readPixels(out);
}

// --- the end

void Runtime::finish(int status) {
    // The first status stands: after a script failure has set 2, closing the window cannot turn it
    // into 0.
    if (finished_) return;
    finished_ = true;
    status_ = status;
}

// Takes things down users first: the script runner holds pointers to the application and this
// runtime, and the application may use the host and the engine. A second call returns the same
// status.
int Runtime::stop() {
    if (stopped_) return status_;
    stopped_ = true;
    if (options_.stats) std::printf("%s\n", stats_.line(steppedFrames_).c_str());
    script_.reset();
    // Cleared while the engine still exists and before host_ goes, so the engine is not left
    // pointing at a destroyed host.
    engine().host().setEndpoint(nullptr);
    app_.reset();
    host_.reset();
    Engine::destroy();
    // Removed after the engine, so that anything written during the tear-down still has its
    // folder. A failed removal is logged, which is why the log file is closed last.
    scratchData_.reset();
    logging::setLogFile("");
    return status_;
}

}  // namespace platform::harness
