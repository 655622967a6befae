// HeadlessBackend.cpp: offscreen rendering and a clock that advances exactly one 60th of a second
// per frame; input comes only from the script runner, so there are no events to poll.
#include "platform/backend/headless/HeadlessBackend.h"

#include <SDL.h>

#include "platform/audio/SilentAudioDevice.h"
#include "platform/backend/sdl/SdlDesktop.h"
#include "platform/backend/sdl/SdlImageIO.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

// Runs the game without a visible window, drawing into a memory surface or into a hidden OpenGL
// window. The factory function at the end checks the frame size and picks one of two builders by
// renderer name. Each builder creates its drawing target first, then the renderer on top of it,
// and undoes its own steps when one fails. On success the target passes to the backend object,
// which releases it on destruction. Time moves only when a frame is waited for.
class HeadlessBackend : public Backend {
public:
    // Owns `surface` (software) or `window` (OpenGL); the other is null.
    HeadlessBackend(std::unique_ptr<SdlRenderer> renderer, SDL_Surface* surface, SDL_Window* window, Size frame)
        : renderer_(std::move(renderer)), surface_(surface), window_(window), frame_(frame) {}
    ~HeadlessBackend() override {
        // The renderer goes first because it draws into the surface or window released below.
        renderer_.reset();
        if (surface_) SDL_FreeSurface(surface_);
        if (window_) {
            SDL_DestroyWindow(window_);
            // Balances the SDL_InitSubSystem call in glBackend. The software path never starts
            // video, so it has nothing to stop here.
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    const char* name() const override { return "headless"; }
    bool isHeadless() const override { return true; }
    Size frameSize() const override { return frame_; }
    Renderer& renderer() override { return *renderer_; }
    AudioDevice& audioDevice() override { return audio_; }
    bool loadImage(const std::string& path, Image& out) override { return loadImageFile(path, out); }
    bool decodesOffThread() const override { return true; }
    // SDL's error text lives per thread, and only SDL's own threads free it.
    void endDecodeThread() override { SDL_TLSCleanup(); }
    bool savePNG(const std::string& path, const Image& image) override { return savePngFile(path, image); }
    std::string writableFolder(const std::string& appName) override { return defaultWritablePath(appName.c_str()); }
    bool openUrl(const std::string& url) override {
        log("headless: no browser; not opening %s", url.c_str());
        return false;
    }
    bool pollEvent(InputEvent& /*out*/) override { return false; }
    // Counted in frames so that long runs do not drift.
    double now() override { return static_cast<double>(frames_) / 60.0; }
    // The requested duration is ignored, and this is the only place the clock moves: now() gives
    // the same value until the next call, and after 90 calls it reads 1.5 seconds.
    void waitFrame(double /*frameSeconds*/) override { ++frames_; }

private:
    std::unique_ptr<SdlRenderer> renderer_;
    SDL_Surface* surface_;
    SDL_Window* window_;
    Size frame_;
    SilentAudioDevice audio_;
    uint64_t frames_ = 0;
};

std::unique_ptr<Backend> softwareBackend(Size frame, int w, int h) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdlRenderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    auto renderer = sdlRenderer ? SdlRenderer::create(sdlRenderer, frame, false) : nullptr;
    // A null from any earlier step arrives here, so one branch handles a failed surface as well as
    // a failed renderer.
    if (!renderer) {
        log("headless: cannot make a %dx%d software renderer: %s", w, h, SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    // From here the backend owns the surface and frees it in its destructor.
    return std::make_unique<HeadlessBackend>(std::move(renderer), surface, nullptr, frame);
}

std::unique_ptr<Backend> glBackend(Size frame, int w, int h, const std::string& driver) {
    // The offscreen video driver gives OpenGL through EGL without any display.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    const bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // The hint matters only while video starts. Resetting it before the result is checked undoes
    // the override on both paths, so a later video start is not forced offscreen.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!video) {
        log("headless: the offscreen video driver cannot start (%s), so there is no %s renderer", SDL_GetError(),
            driver.c_str());
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow("offscreen", 0, 0, w, h, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    // SDL's text is taken now because openForWindow, which is handed the same string, is not
    // called when there is no window.
    std::string error = window ? "" : SDL_GetError();
    SDL_Renderer* sdlRenderer = window ? SdlRenderer::openForWindow(window, driver, error) : nullptr;
    auto renderer = sdlRenderer ? SdlRenderer::create(sdlRenderer, frame, false) : nullptr;
    if (!renderer) {
        log("headless: the %s renderer is not available (%s)", driver.c_str(), error.c_str());
        if (window) SDL_DestroyWindow(window);
        // Stops the video subsystem started above, after the window that depends on it is gone,
        // since no backend exists to do it later.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::make_unique<HeadlessBackend>(std::move(renderer), nullptr, window, frame);
}

}  // namespace

std::unique_ptr<Backend> createHeadlessBackend(Size frame, const std::string& renderer) {
    // The cast drops fractions, so a width of 540.5 gives a 540 pixel target and one of 0.5
    // becomes 0 and is refused below. The renderer and the backend still receive the frame as it
    // was passed in.
    const int w = static_cast<int>(frame.width), h = static_cast<int>(frame.height);
    if (w <= 0 || h <= 0) {
        log("headless: the frame size %dx%d is not positive", w, h);
        return nullptr;
    }
    if (renderer == "software") return softwareBackend(frame, w, h);
    // The name is passed on as the driver to open. Names are matched exactly, so "OpenGL" or an
    // empty string ends in the log line below.
    if (renderer == "opengl" || renderer == "opengles2") return glBackend(frame, w, h, renderer);
    log("headless: unknown renderer \"%s\" (software, opengl or opengles2)", renderer.c_str());
    return nullptr;
}

}  // namespace platform
