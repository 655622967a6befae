// BackendChoice.cpp: the table of backends and the software fallback.
#include "platform/backend/BackendChoice.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlDesktop.h"
#include "platform/core/FrameFit.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

// Turns a backend request into a running backend by walking a small table whose rows pair a mode
// with a factory function. The factories reshape the request into what each backend takes and
// report, through a failure value, why they returned nothing. The chooser reads that value to
// decide whether a second attempt with the software renderer is worthwhile.
std::unique_ptr<Backend> makeHeadless(const BackendRequest& r, BackendFailure& failure) {
    auto backend = createHeadlessBackend(chooseFrame(r.size.value_or(Size{540, 960})),
                                         r.renderer.empty() ? "software" : r.renderer);
    // createHeadlessBackend gives no reason with a null, so every null is reported as NoRenderer,
    // the one failure the chooser retries.
    failure = backend ? BackendFailure::None : BackendFailure::NoRenderer;
    return backend;
}

std::unique_ptr<Backend> makeSdlWindow(const BackendRequest& r, BackendFailure& failure) {
    SdlOptions options;
    options.window = r.size;
    options.renderer = r.renderer;
    options.fullscreen = r.fullscreen;
    options.title = r.title;
    options.iconPath = r.iconPath;
    options.barColour = r.barColour;
    options.geometryFile = r.geometryFile;
    return createSdlBackend(options, &failure);
}

struct Entry {
    const char* name;
    bool headless;  // serves --headless rather than a window
    std::unique_ptr<Backend> (*create)(const BackendRequest&, BackendFailure&);
};

// First entry that matches the request's mode wins.
constexpr Entry kBackends[] = {
    {"headless", true, makeHeadless},
    {"sdl", false, makeSdlWindow},
};

}  // namespace

std::unique_ptr<Backend> chooseBackend(const BackendRequest& request) {
    for (const Entry& entry : kBackends) {
        if (entry.headless != request.headless) continue;
        BackendFailure failure = BackendFailure::None;
        if (auto backend = entry.create(request, failure)) return backend;
        // A missing display would stop the software renderer too, and a request that already names
        // "software" has nothing left to fall back to. A request for "opengl" that ends in
        // NoRenderer goes on to the retry.
        if (failure != BackendFailure::NoRenderer || request.renderer == "software") return nullptr;
        log("%s: the %s renderer cannot start; falling back to the software renderer", entry.name,
            request.renderer.empty() ? "default" : request.renderer.c_str());
        BackendRequest software = request;
        software.renderer = "software";
        // The result is final even when null: no later row is tried.
        return entry.create(software, failure);
    }
    log("no backend serves %s mode", request.headless ? "headless" : "window");
    return nullptr;
}

std::string programFolder() {
    return executableDir();
}

std::string userFolder(const std::string& appName) {
    return defaultWritablePath(appName.c_str());
}

}  // namespace platform
