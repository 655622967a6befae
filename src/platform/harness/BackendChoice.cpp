// BackendChoice.cpp: the table of backends and the software fallback. The browser build has a
// table of its own: the web backend serves both modes (headless there means the simulated clock).
#include "platform/harness/BackendChoice.h"

#include "platform/core/FrameFit.h"
#include "platform/core/Log.h"
#ifdef __EMSCRIPTEN__
#include "platform/backend/web/WebBackend.h"
#else
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlDesktop.h"
#endif

namespace platform {

namespace {

#ifdef __EMSCRIPTEN__
// Picks and starts the backend for a request, and answers what start-up needs to know before one
// exists. chooseBackend walks a table fixed at compile time, whose entries pair a mode, headless
// or window, with a maker function. The maker turns the request into the backend's own options and
// hands back a null pointer with a failure reason when it cannot start. That reason decides
// whether a second attempt with the software renderer follows. The browser and desktop branches
// define the same outer functions with different bodies.
extern "C" int vorlen_page_asks_webgl1();  // web/library_vorlen.js: the page's webgl=1

std::unique_ptr<Backend> makeWeb(const BackendRequest& r, BackendFailure& failure) {
    WebOptions options;
    options.frame = chooseFrame(r.size.value_or(Size{540, 960}));
    // The page is there in either mode, so a headless request changes only the clock.
    options.simulatedClock = r.headless;
    options.webgl1Only = vorlen_page_asks_webgl1() != 0;
    return createWebBackend(options, &failure);
}
#else

std::unique_ptr<Backend> makeHeadless(const BackendRequest& r, BackendFailure& failure) {
    auto backend = createHeadlessBackend(chooseFrame(r.size.value_or(Size{540, 960})),
                                         r.renderer.empty() ? "software" : r.renderer);
    // createHeadlessBackend returns no reason of its own; a null result is reported as NoRenderer,
    // the one failure that lets chooseBackend try the software renderer.
    failure = backend ? BackendFailure::None : BackendFailure::NoRenderer;
    return backend;
}

std::unique_ptr<Backend> makeSdlWindow(const BackendRequest& r, BackendFailure& failure) {
    SdlOptions options;
    // Passed on without a default, unlike in makeHeadless, so that the backend can tell "no size
    // asked for" from a given size and use the remembered window.
    options.window = r.size;
    options.renderer = r.renderer;
    options.fullscreen = r.fullscreen;
    options.title = r.title;
    options.iconPath = r.iconPath;
    options.barColour = r.barColour;
    options.geometryFile = r.geometryFile;
    return createSdlBackend(options, &failure);
}

#endif

// Holds only literals and a plain function pointer, which lets the tables below be constexpr.
struct Entry {
    const char* name;
    bool headless;  // serves --headless rather than a window
    std::unique_ptr<Backend> (*create)(const BackendRequest&, BackendFailure&);
};

// First entry that matches the request's mode wins.
#ifdef __EMSCRIPTEN__
constexpr Entry kBackends[] = {
    {"web", true, makeWeb},
    {"web", false, makeWeb},
};
#else
constexpr Entry kBackends[] = {
    {"headless", true, makeHeadless},
    {"sdl", false, makeSdlWindow},
};
#endif

}  // namespace

std::unique_ptr<Backend> chooseBackend(const BackendRequest& request) {
    for (const Entry& entry : kBackends) {
        if (entry.headless != request.headless) continue;
        BackendFailure failure = BackendFailure::None;
        if (auto backend = entry.create(request, failure)) return backend;
        // Another renderer can cure only NoRenderer, and a request that already named "software"
        // would just repeat the same attempt.
        if (failure != BackendFailure::NoRenderer || request.renderer == "software") return nullptr;
        log("%s: the %s renderer cannot start; falling back to the software renderer", entry.name,
            request.renderer.empty() ? "default" : request.renderer.c_str());
        // The request is const, so a copy carries the change. If "opengl" fails, the same entry
        // runs again with "software" while mode, size and title stay as asked.
        BackendRequest software = request;
        software.renderer = "software";
        // The result is final even when null: the loop does not go on to other entries.
        return entry.create(software, failure);
    }
    log("no backend serves %s mode", request.headless ? "headless" : "window");
    return nullptr;
}

#ifdef __EMSCRIPTEN__
std::string noWindowAdvice(const BackendRequest& request) {
    // Uses the same default and the same chooseFrame call as makeWeb, so the message names the
    // frame that was actually tried.
    const Size frame = chooseFrame(request.size.value_or(Size{540, 960}));
    return "this browser cannot draw a frame of " + std::to_string(static_cast<int>(frame.width)) + "x" +
           std::to_string(static_cast<int>(frame.height)) +
           " pixels: open the page without size= (or with a smaller size=WIDTHxHEIGHT); if that fails too, turn on "
           "the browser's hardware acceleration or use a current browser";
}

// There is no program folder to look in, and the page mounts the saves itself.
std::string programFolder() {
    return "";
}

std::string userFolder(const std::string& appName) {
    return "/save/" + appName + "/";
}
#else
std::string noWindowAdvice(const BackendRequest& /*request*/) {
    return "no display is available; run with --headless to play without a window";
}

std::string programFolder() {
    return executableDir();
}

std::string userFolder(const std::string& appName) {
    return defaultWritablePath(appName.c_str());
}
#endif

}  // namespace platform
