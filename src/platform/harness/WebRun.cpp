// WebRun.cpp: the browser program. The page calls main with the arguments it made from its URL;
// the resources the frame needs are fetched, then the runtime starts and the browser's animation
// frames drive it. window.vorlen (web/loader.js) reaches the runtime through the exports below.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/backend/web/WebAudioDevice.h"
#include "platform/backend/web/WebGLRenderer.h"
#include "platform/backend/web/WebImageIO.h"
#include "platform/core/Engine.h"
#include "platform/core/FrameFit.h"
#include "platform/core/Log.h"
#include "platform/draw/AtlasPlist.h"
#include "platform/harness/Application.h"
#include "platform/harness/Harness.h"
#include "platform/harness/Options.h"
#include "platform/harness/Runtime.h"
#include "platform/harness/SceneDump.h"

// In web/library_vorlen.js.
extern "C" {
void vorlen_load_resources(const char* folders);
void vorlen_fail(const char* message);
void vorlen_first_frame();
void vorlen_keep_file(const char* name, const char* kind, const void* data, int size);
void vorlen_script_done(int id, const char* error);
void vorlen_storage_flush();
int vorlen_storage_settled();
void vorlen_keep_offline(const char* folders);
void vorlen_history_view(int open);
int vorlen_resource_pending(const char* path);
int vorlen_resources_on_the_way();
int vorlen_scene_files_on_the_way();
}

namespace platform::harness {

namespace {

// Dumps and screenshots of play scripts are kept by the page, under their names.
class PageSink : public ScriptSink {
public:
    bool keepDump(const std::string& name, const std::string& jsonText, std::string& /*error*/) override {
        vorlen_keep_file(name.c_str(), "json", jsonText.data(), static_cast<int>(jsonText.size()));
        return true;
    }
    bool keepScreenshot(const std::string& name, const Image& image, std::string& error) override {
        const std::string png = encodePng(image);
        if (png.empty()) {
            error = "cannot encode the screenshot " + name;
            return false;
        }
        vorlen_keep_file(name.c_str(), "png", png.data(), static_cast<int>(png.size()));
        return true;
    }
};

// Everything the program holds between animation frames.
struct Program {
    Options options;
    AppDescription app;
    std::unique_ptr<Runtime> runtime;
    PageSink sink;
    bool announced = false;
    bool hidden = false;
    bool viewInHistory = false;
    uint64_t statsFrom = 0;  // the frame the figures start from
};

Program*& program() {
    static Program* p = nullptr;
    return p;
}

char* copyOut(const std::string& text) {
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

// Every resource folder a frame of this device can need: the one loaded now, the other
// orientation's, and the whole screen's either way (an installed app or a hidden address bar).
std::string deviceFolders(const Program& p) {
    std::vector<Size> drawables{*p.options.size, {p.options.size->height, p.options.size->width}};
    int screenW = 0, screenH = 0;
    emscripten_get_screen_size(&screenW, &screenH);
    const auto ratio = static_cast<float>(emscripten_get_device_pixel_ratio());
    if (screenW > 0 && screenH > 0) {
        const Size screen{std::round(static_cast<float>(screenW) * ratio),
                          std::round(static_cast<float>(screenH) * ratio)};
        drawables.push_back(screen);
        drawables.push_back({screen.height, screen.width});
    }
    std::vector<std::string> folders;
    for (const Size& drawable : drawables) {
        for (const std::string& f : p.app.resourceFolders(chooseFrame(drawable))) {
            if (std::find(folders.begin(), folders.end(), f) == folders.end()) folders.push_back(f);
        }
    }
    std::string list;
    for (const std::string& f : folders) list += (list.empty() ? "" : ",") + f;
    return list;
}

// On the simulated clock the game moves only while a play script runs, as a headless run does, so
// run(text) gives the native run's frames; a script's frames are run several to an animation frame
// (each still 1/60 s of game time) and the canvas shows the last of them.
constexpr double kBatchBudgetMs = 12.0;

// A frame that wrote the saves is shown, and the next one run, only once they are in IndexedDB
// (the storage bounds the wait): a result recorded as a game ends is kept before the end panel
// shows.
EM_BOOL onAnimationFrame(double /*time*/, void* /*data*/) {
    Program& p = *program();
    if (!vorlen_storage_settled()) return EM_TRUE;
    auto& renderer = static_cast<WebGLRenderer&>(engine().backend().renderer());
    renderer.showFrame();
    if (!engine().backend().isHeadless()) {
        p.runtime->frame();
        p.runtime->waitForNextFrame();
    } else {
        const double start = emscripten_get_now();
        while (!p.runtime->script().idle() && emscripten_get_now() - start < kBatchBudgetMs &&
               vorlen_storage_settled()) {
            p.runtime->frame();
            p.runtime->waitForNextFrame();
        }
        if (engine().isAnimating()) engine().drawFrame();
    }
    if (vorlen_storage_settled()) renderer.showFrame();
    // The browser's history follows the open view, so that Back closes it.
    const bool open = p.runtime->application().hasOpenView();
    if (open != p.viewInHistory) {
        p.viewInHistory = open;
        vorlen_history_view(open ? 1 : 0);
    }
    if (!p.announced) {
        p.announced = true;
        vorlen_first_frame();
        // After the first frame, so the other folders' downloads never delay it.
        if (p.app.resourceFolders) vorlen_keep_offline(deviceFolders(p).c_str());
    }
    return EM_TRUE;
}

// Hidden: the application's background hook now (the browser stops animation frames while a page
// is hidden), the sound suspended and the saves written; visible again: the reverse.
EM_BOOL onVisibility(int /*type*/, const EmscriptenVisibilityChangeEvent* e, void* /*data*/) {
    Program& p = *program();
    const bool hidden = e->hidden != 0;
    if (hidden == p.hidden || !p.runtime) return EM_FALSE;
    p.hidden = hidden;
    WebAudioDevice::pageHidden(hidden);
    if (hidden) {
        p.runtime->application().applicationDidEnterBackground();
        vorlen_storage_flush();
    } else {
        p.runtime->application().applicationWillEnterForeground();
    }
    return EM_FALSE;
}

}  // namespace

int run(int argc, char** argv, const AppDescription& app) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = parseOptions(args, error);
    if (!options) {
        vorlen_fail(("bad start arguments: " + error).c_str());
        return 2;
    }
    auto* p = new Program{*options, app, nullptr, {}, false, false, false};
    program() = p;
    // The frame follows from the canvas (or the page's size=WxH) as on the desktop: a landscape
    // area gives a pillarboxed portrait frame.
    p->options.size = chooseFrame(p->options.size.value_or(Size{540, 960}));
    std::string folders;
    if (app.resourceFolders) {
        for (const std::string& f : app.resourceFolders(*p->options.size)) folders += (folders.empty() ? "" : ",") + f;
    }
    vorlen_load_resources(folders.c_str());
    return 0;
}

}  // namespace platform::harness

using platform::harness::program;

extern "C" {

// The page fetched the resources (or could not): the runtime starts.
EMSCRIPTEN_KEEPALIVE void vorlen_resources_loaded(int ok) {
    auto& p = *program();
    if (!ok) {
        vorlen_fail("the game's resources could not be loaded");
        return;
    }
    platform::harness::StartFailure failure;
    p.runtime = platform::harness::Runtime::start(p.options, p.app, failure);
    if (!p.runtime) {
        vorlen_fail(failure.message.c_str());
        return;
    }
    // What the page fetches after the first frame is found by name (and waited for by preloads
    // and by the change to the game screen) until the page says everything is in.
    if (vorlen_resources_on_the_way()) {
        platform::engine().files().setPendingFiles(
            [](const std::string& path) { return vorlen_resource_pending(path.c_str()) != 0; });
        platform::engine().files().setSceneFilesOnTheWay([] { return vorlen_scene_files_on_the_way() != 0; });
    }
    p.runtime->script().setSink(&p.sink);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &platform::harness::onVisibility);
    emscripten_request_animation_frame_loop(&platform::harness::onAnimationFrame, nullptr);
}

// The page has every file it fetched after the first frame (or gave up on some): nothing is
// pending any more.
EMSCRIPTEN_KEEPALIVE void vorlen_resources_in() {
    if (!program()->runtime) return;
    platform::engine().files().setPendingFiles(nullptr);
    platform::engine().files().setSceneFilesOnTheWay(nullptr);
}

// Queues play-script text; the page hears of its end through vorlen_script_done(id, error).
EMSCRIPTEN_KEEPALIVE void vorlen_run_script(const char* text, int id) {
    auto& p = *program();
    if (!p.runtime) {
        vorlen_script_done(id, "the game has not started");
        return;
    }
    p.runtime->script().run(text, [id](const platform::harness::ScriptOutcome& outcome) {
        vorlen_script_done(id, outcome.ok ? "" : outcome.error.c_str());
    });
}

// The scene dump's JSON text (malloc'ed; the page frees it).
EMSCRIPTEN_KEEPALIVE char* vorlen_dump() {
    return platform::harness::copyOut(platform::harness::sceneDumpText());
}

// The current frame as PNG bytes behind their 32-bit length (malloc'ed; the page frees it).
EMSCRIPTEN_KEEPALIVE uint8_t* vorlen_screenshot() {
    platform::Image image;
    std::string png;
    if (program()->runtime && program()->runtime->capture(image)) png = platform::encodePng(image);
    auto* out = static_cast<uint8_t*>(std::malloc(png.size() + 4));
    const auto size = static_cast<uint32_t>(png.size());
    std::memcpy(out, &size, 4);
    std::memcpy(out + 4, png.data(), png.size());
    return out;
}

// The --stats line so far (malloc'ed; the page frees it).
EMSCRIPTEN_KEEPALIVE char* vorlen_stats() {
    auto& p = *program();
    const std::string line =
        p.runtime ? p.runtime->stats().line(platform::engine().frameCount() - p.statsFrom) : "stats";
    return platform::harness::copyOut(line);
}

// What the atlas reader makes of a plist text, as JSON, so the page's tests hold the browser's
// XML reader to the desktop's fixtures (malloc'ed; the page frees it).
EMSCRIPTEN_KEEPALIVE char* vorlen_read_atlas(const char* text) {
    platform::AtlasPlist atlas;
    std::string error;
    nlohmann::json out;
    if (!platform::parseAtlasPlist(text, atlas, error)) {
        out["error"] = error;
    } else {
        out["texture"] = atlas.textureFileName;
        out["frames"] = nlohmann::json::array();
        for (const auto& f : atlas.frames) {
            out["frames"].push_back(
                {{"name", f.name},
                 {"rect", {f.rect.origin.x, f.rect.origin.y, f.rect.size.width, f.rect.size.height}},
                 {"rotated", f.rotated},
                 {"offset", {f.offset.x, f.offset.y}},
                 {"source", {f.originalSize.width, f.originalSize.height}}});
        }
    }
    return platform::harness::copyOut(out.dump());
}

// The browser's Back while a view is open: it closes as its close button would.
EMSCRIPTEN_KEEPALIVE void vorlen_back() {
    auto& p = *program();
    p.viewInHistory = false;
    if (p.runtime) p.runtime->application().closeTopView();
}

// Starts the frame figures afresh, so a benchmark measures the frames of one screen alone.
EMSCRIPTEN_KEEPALIVE void vorlen_stats_restart() {
    auto& p = *program();
    if (!p.runtime) return;
    p.runtime->stats() = platform::harness::Stats{};
    p.statsFrom = platform::engine().frameCount();
}

EMSCRIPTEN_KEEPALIVE int vorlen_webgl_version() {
    if (!program()->runtime) return 0;
    const std::string name = platform::engine().backend().renderer().name();
    return name == "webgl2" ? 2 : name == "webgl1" ? 1 : 0;
}

}  // extern "C"
