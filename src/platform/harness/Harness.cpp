// Harness.cpp: start-up (options, resources, backend, engine, host), the real-time loop and the
// scripted loop. Everything the automation contract promises is driven from here.
#include "platform/harness/Harness.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlDesktop.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Physics.h"
#include "platform/harness/Options.h"
#include "platform/harness/SceneDump.h"
#include "platform/harness/Script.h"
#include "platform/harness/Stats.h"
#include "platform/host/DesktopHost.h"

#ifndef VORLEN_DATA_DIR
#define VORLEN_DATA_DIR ""
#endif
#ifndef VORLEN_SOURCE_DIR
#define VORLEN_SOURCE_DIR ""
#endif

namespace platform::harness {

namespace {

constexpr float kFrameSeconds = 1.f / 60.f;

bool isDirectory(const std::string& path) {
    struct stat st{};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The folder that holds the bucket folders: the flag, next to the binary, installed, source tree.
std::string findResources(const Options& o, std::string& searched) {
    std::vector<std::string> candidates;
    if (!o.resources.empty()) {
        candidates.push_back(o.resources);
    } else {
        const std::string exe = executableDir();
        if (!exe.empty()) {
            candidates.push_back(exe + "resources");
            candidates.push_back(exe + "../share/vorlen/resources");
        }
        if (*VORLEN_DATA_DIR) candidates.push_back(std::string(VORLEN_DATA_DIR) + "/resources");
        if (*VORLEN_SOURCE_DIR) candidates.push_back(std::string(VORLEN_SOURCE_DIR) + "/resources");
    }
    for (const auto& c : candidates) {
        if (isDirectory(c + "/common")) return c;
        searched += (searched.empty() ? "" : ", ") + c;
    }
    return {};
}

// 540 x 960 when it fits the display, otherwise the largest reference frame that does.
Size defaultFrame(bool headless) {
    const Size preferred{540, 960};
    if (headless) return preferred;
    const auto display = desktopDisplaySize();
    if (!display) return preferred;
    auto fits = [&](Size s) { return s.width <= display->width && s.height <= display->height; };
    if (fits(preferred)) return preferred;
    const Size frames[] = {{1536, 2048}, {1080, 1920}, {768, 1024}, {640, 1136}, {640, 960}, {480, 800}, {320, 480}};
    for (const Size s : frames) {
        if (fits(s)) return s;
    }
    return {320, 480};
}

std::string readWholeFile(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class Runner {
public:
    Runner(Application& app, const Options& o) : app_(app), opts_(o) {}

    // One frame: input (window mode), game step, draw when something needs the picture.
    void frame(float dt, bool draw) {
        Engine& e = engine();
        pollWindow();
        if (!e.isAnimating()) return;
        const auto t0 = std::chrono::steady_clock::now();
        e.stepFrame(dt);
        const auto t1 = std::chrono::steady_clock::now();
        stats_.addUpdate(std::chrono::duration<double, std::milli>(t1 - t0).count());
        ++frames_;
        if (draw) {
            e.drawFrame();
            drawnFrame_ = e.frameCount();
            const auto t2 = std::chrono::steady_clock::now();
            stats_.addDraw(std::chrono::duration<double, std::milli>(t2 - t1).count());
        }
    }

    void frames(long n) {
        for (long i = 0; i < n && !quit_; ++i) {
            frame(kFrameSeconds, opts_.stats || !opts_.headless);
            engine().backend().waitFrame(opts_.headless ? kFrameSeconds : 0.0);
        }
    }

    int runScript(const std::vector<ScriptCommand>& script) {
        for (const auto& c : script) {
            std::string error;
            if (!execute(c, error)) {
                std::fprintf(stderr, "vorlen: script line %d: %s: %s\n", c.line, error.c_str(), c.source.c_str());
                return 2;
            }
            if (quit_) break;
        }
        return 0;
    }

    int runWindow() {
        Backend& b = engine().backend();
        double last = b.now();
        while (!quit_) {
            const double now = b.now();
            // A long stall (debugger, suspended laptop) must not turn into one giant step.
            const float dt = static_cast<float>(std::min(now - last, 0.25));
            last = now;
            frame(dt, true);
            b.waitFrame(engine().getAnimationInterval());
        }
        return 0;
    }

    void printStats() const {
        if (opts_.stats) std::printf("%s\n", stats_.line(frames_).c_str());
    }

private:
    using Type = ScriptCommand::Type;

    bool execute(const ScriptCommand& c, std::string& error) {
        Engine& e = engine();
        switch (c.type) {
        case Type::Wait: frames(framesForSeconds(c.seconds)); return true;
        case Type::Frames: frames(c.count); return true;
        case Type::Tap: tap({c.x, c.y}); return true;
        case Type::Down: e.touchDown(0, {c.x, c.y}); frames(1); return true;
        case Type::Move: e.touchMove(0, {c.x, c.y}); frames(1); return true;
        case Type::Up: e.touchUp(0, {c.x, c.y}); frames(1); return true;
        case Type::Cell: {
            const auto world = e.cellLocator() ? e.cellLocator()(static_cast<int>(c.x), static_cast<int>(c.y))
                                               : std::nullopt;
            if (!world) {
                error = "no board is on screen";
                return false;
            }
            tap(e.screen().designToPixel(*world));
            return true;
        }
        case Type::Button: {
            const auto world = findButton(c.text);
            if (!world) {
                error = "no visible node named '" + c.text + "'";
                return false;
            }
            tap(e.screen().designToPixel(*world));
            return true;
        }
        case Type::Host: e.host().receive(c.text); return true;
        case Type::Key: key(c.text); frames(1); return true;
        case Type::Background: app_.applicationDidEnterBackground(); return true;
        case Type::Foreground: app_.applicationWillEnterForeground(); return true;
        case Type::Screenshot: return screenshot(c.text, error);
        case Type::Dump: return dump(c.text, error);
        case Type::Quit: quit_ = true; return true;
        }
        return true;
    }

    void tap(Vec2 pixel) {
        engine().touchDown(0, pixel);
        frames(1);
        engine().touchUp(0, pixel);
        frames(1);
    }

    void key(const std::string& keyText) {
        // "Ctrl+Z" presses Z with Control held.
        const std::string prefix = "Ctrl+";
        const bool ctrl = keyText.rfind(prefix, 0) == 0 && keyText.size() > prefix.size();
        app_.onKey(ctrl ? keyText.substr(prefix.size()).c_str() : keyText.c_str(), ctrl);
    }

    // Front-most visible node of that name, preferring one with a hit area; the centre of its
    // hit area (or of its content) in world coordinates.
    std::optional<Vec2> findButton(const std::string& name) const {
        const Node* best = nullptr;
        const Node* bestWithBody = nullptr;
        std::function<void(const Node&)> walk = [&](const Node& n) {
            if (!n.isVisible()) return;
            if (n.getName() == name) {
                best = &n;
                if (n.getPhysicsBody() && n.getPhysicsBody()->isInWorld()) bestWithBody = &n;
            }
            for (const Node* child : n.sortedChildren()) walk(*child);
        };
        if (const Scene* scene = engine().getRunningScene()) walk(*scene);
        if (bestWithBody) {
            const Rect box = bestWithBody->getPhysicsBody()->worldBox();
            return Vec2(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
        }
        if (best) {
            const Size s = best->getContentSize();
            return best->convertToWorldSpace({s.width / 2, s.height / 2});
        }
        return std::nullopt;
    }

    bool screenshot(const std::string& path, std::string& error) {
        Engine& e = engine();
        if (drawnFrame_ != e.frameCount() || !drewOnce_) e.drawFrame();
        drewOnce_ = true;
        drawnFrame_ = e.frameCount();
        Image image;
        if (!e.backend().renderer().readPixels(image) || !e.backend().savePNG(path, image)) {
            error = "cannot write the screenshot " + path;
            return false;
        }
        return true;
    }

    bool dump(const std::string& path, std::string& error) const {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << dumpEngine().dump(2) << "\n";
        if (!out) {
            error = "cannot write the dump " + path;
            return false;
        }
        return true;
    }

    void pollWindow() {
        Backend& b = engine().backend();
        InputEvent ev;
        while (b.pollEvent(ev)) {
            Engine& e = engine();
            switch (ev.type) {
            case InputEvent::Type::TouchDown: e.touchDown(ev.id, {ev.x, ev.y}); break;
            case InputEvent::Type::TouchMove: e.touchMove(ev.id, {ev.x, ev.y}); break;
            case InputEvent::Type::TouchUp: e.touchUp(ev.id, {ev.x, ev.y}); break;
            case InputEvent::Type::Key: app_.onKey(ev.key.c_str(), ev.ctrl); break;
            case InputEvent::Type::Quit: quit_ = true; break;
            case InputEvent::Type::Background: app_.applicationDidEnterBackground(); break;
            case InputEvent::Type::Foreground: app_.applicationWillEnterForeground(); break;
            case InputEvent::Type::None: break;
            }
        }
    }

    Application& app_;
    const Options& opts_;
    Stats stats_;
    unsigned long frames_ = 0;
    uint64_t drawnFrame_ = 0;
    bool drewOnce_ = false;
    bool quit_ = false;
};

std::unique_ptr<Backend> makeBackend(const Options& o, Size frame, const std::string& resources) {
    if (o.headless) return createHeadlessBackend(frame, o.renderer.empty() ? "software" : o.renderer);
    SdlOptions so;
    so.frame = frame;
    so.renderer = o.renderer;
    so.fullscreen = o.fullscreen;
    so.title = "Vorlen";
    so.iconPath = resources + "/common/icon.png";
    return createSdlBackend(so);
}

}  // namespace

int run(int argc, char** argv, const std::string& version, const AppFactory& makeApp) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto parsed = parseOptions(args, error);
    if (!parsed) {
        std::fprintf(stderr, "vorlen: %s\n", error.c_str());
        return 2;
    }
    const Options& o = *parsed;
    if (o.help) {
        std::printf("%s", usageText().c_str());
        return 0;
    }
    if (o.version) {
        std::printf("vorlen %s\n", version.c_str());
        return 0;
    }
    logging::setTracing(o.headless || o.trace);
    if (!o.logFile.empty() && !logging::setLogFile(o.logFile)) {
        std::fprintf(stderr, "vorlen: cannot open the log file %s\n", o.logFile.c_str());
        return 2;
    }

    std::vector<ScriptCommand> script;
    if (!o.script.empty()) {
        bool ok = false;
        const std::string text = readWholeFile(o.script, ok);
        if (!ok) {
            std::fprintf(stderr, "vorlen: cannot read the script %s\n", o.script.c_str());
            return 2;
        }
        auto commands = parseScript(text, error);
        if (!commands) {
            std::fprintf(stderr, "vorlen: %s: %s\n", o.script.c_str(), error.c_str());
            return 2;
        }
        script = std::move(*commands);
    }

    std::string searched;
    const std::string resources = findResources(o, searched);
    if (resources.empty()) {
        std::fprintf(stderr, "vorlen: the game's resources were not found (searched: %s); pass --resources DIR\n",
                     searched.c_str());
        return 1;
    }

    const Size frame = o.size.value_or(defaultFrame(o.headless));
    auto backend = makeBackend(o, frame, resources);
    if (!backend) {
        std::fprintf(stderr, o.headless ? "vorlen: the headless renderer could not start\n"
                                        : "vorlen: no display is available; run with --headless to play without a "
                                          "window\n");
        return 1;
    }

    EngineConfig config;
    config.frameSize = frame;
    config.resourceRoot = resources;
    config.writablePath = o.dataDir.empty() ? defaultWritablePath("vorlen") : o.dataDir;
    if (config.writablePath.empty()) config.writablePath = "./vorlen-data/";
    config.seed = o.seed.value_or(static_cast<uint32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count() ^
        std::chrono::system_clock::now().time_since_epoch().count()));
    Engine::create(std::move(backend), config);

    DesktopHost::Options hostOptions;
    hostOptions.mode = o.host == HostMode::Auto ? DesktopHost::Mode::Auto : DesktopHost::Mode::Silent;
    hostOptions.browserAllowed = !o.noBrowser;
    DesktopHost host(hostOptions);
    engine().host().setEndpoint(&host);

    int status = 0;
    {
        std::unique_ptr<Application> app = makeApp();
        app->initGLContextAttrs();
        app->applicationDidFinishLaunching();
        Runner runner(*app, o);
        status = o.script.empty() ? runner.runWindow() : runner.runScript(script);
        runner.printStats();
        engine().host().setEndpoint(nullptr);
    }
    Engine::destroy();
    logging::setLogFile("");
    return status;
}

}  // namespace platform::harness
