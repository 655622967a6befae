// SdlBackend.cpp: window, renderer, input translation and frame pacing on SDL2.
#include "platform/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/backend/headless/SilentAudioDevice.h"
#include "platform/backend/sdl/MixerAudioDevice.h"
#include "platform/backend/sdl/SdlDesktop.h"
#include "platform/backend/sdl/SdlImageIO.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/backend/sdl/XdgOpen.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

constexpr Uint32 kVideo = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

class SdlBackend : public Backend {
public:
    SdlBackend(SDL_Window* window, std::unique_ptr<SdlRenderer> renderer, Size frame)
        : window_(window), renderer_(std::move(renderer)), frame_(frame) {
        audio_ = MixerAudioDevice::open();
        if (!audio_) audio_ = std::make_unique<SilentAudioDevice>();
    }
    ~SdlBackend() override {
        audio_.reset();
        renderer_.reset();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(kVideo);
    }
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    const char* name() const override { return "sdl"; }
    bool isHeadless() const override { return false; }
    Size frameSize() const override { return frame_; }
    Size drawableSize() const override {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }
    Renderer& renderer() override { return *renderer_; }
    AudioDevice& audioDevice() override { return *audio_; }
    bool loadImage(const std::string& path, Image& out) override { return loadImageFile(path, out); }
    bool savePNG(const std::string& path, const Image& image) override { return savePngFile(path, image); }
    std::string writableFolder(const std::string& appName) override { return defaultWritablePath(appName.c_str()); }
    bool openUrl(const std::string& url) override { return openWithXdgOpen(url); }

    bool pollEvent(InputEvent& out) override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            out = {};
            if (translate(e, out)) return true;
        }
        return false;
    }

    double now() override {
        return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
    }

    void waitFrame(double frameSeconds) override {
        const double t = now();
        // After a stall, pace from now on rather than rushing frames to catch up.
        if (nextFrame_ == 0.0 || t - nextFrame_ > frameSeconds) nextFrame_ = t;
        nextFrame_ += frameSeconds;
        const double wait = nextFrame_ - now();
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }

    void setFullscreen(bool on) override {
        if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            log("window: cannot turn fullscreen %s: %s", on ? "on" : "off", SDL_GetError());
        }
    }
    bool isFullscreen() const override { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

private:
    bool touch(InputEvent::Type type, int id, float x, float y, InputEvent& out) const {
        out.type = type;
        out.id = id;
        out.x = x;
        out.y = y;
        return true;
    }

    bool finger(InputEvent::Type type, const SDL_TouchFingerEvent& f, InputEvent& out) const {
        // Mouse is id 0; fingers follow from 1.
        const int id = 1 + static_cast<int>(f.fingerId & 0x3fffffff);
        return touch(type, id, f.x * frame_.width, f.y * frame_.height, out);
    }

    bool lifecycle(bool background, InputEvent& out) {
        if (background == background_) return false;  // minimise and app events may both report one change
        background_ = background;
        out.type = background ? InputEvent::Type::Background : InputEvent::Type::Foreground;
        return true;
    }

    bool translate(const SDL_Event& e, InputEvent& out) {
        using T = InputEvent::Type;
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches arrive as finger events; SDL's mouse copies of them are dropped.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
                return touch(e.type == SDL_MOUSEBUTTONDOWN ? T::TouchDown : T::TouchUp, 0,
                             static_cast<float>(e.button.x), static_cast<float>(e.button.y), out);
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) return false;
                return touch(T::TouchMove, 0, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), out);
            case SDL_FINGERDOWN: return finger(T::TouchDown, e.tfinger, out);
            case SDL_FINGERMOTION: return finger(T::TouchMove, e.tfinger, out);
            case SDL_FINGERUP: return finger(T::TouchUp, e.tfinger, out);
            case SDL_KEYDOWN:
                if (e.key.repeat) return false;
                out.type = T::Key;
                out.key = SDL_GetKeyName(e.key.keysym.sym);
                out.ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
                return true;
            case SDL_QUIT: out.type = T::Quit; return true;
            case SDL_APP_WILLENTERBACKGROUND: return lifecycle(true, out);
            case SDL_APP_DIDENTERFOREGROUND: return lifecycle(false, out);
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) return lifecycle(true, out);
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) return lifecycle(false, out);
                return false;
            default: return false;
        }
    }

    SDL_Window* window_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<AudioDevice> audio_;
    Size frame_;
    double nextFrame_ = 0.0;
    bool background_ = false;
};

void setIcon(SDL_Window* window, const std::string& iconPath) {
    if (iconPath.empty()) return;
    SDL_Surface* icon = IMG_Load(iconPath.c_str());
    if (!icon) {
        log("window: cannot load the icon %s: %s", iconPath.c_str(), IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace

std::unique_ptr<Backend> createSdlBackend(const SdlOptions& options, BackendFailure* failure) {
    BackendFailure ignored;
    BackendFailure& why = failure ? *failure : ignored;
    why = BackendFailure::NoDisplay;
    const int w = static_cast<int>(options.frame.width), h = static_cast<int>(options.frame.height);
    if (w <= 0 || h <= 0) {
        log("window: the frame size %dx%d is not positive", w, h);
        return nullptr;
    }
    if (SDL_InitSubSystem(kVideo) != 0) {
        log("window: no display is available (%s); run with --headless", SDL_GetError());
        return nullptr;
    }
    // Without a display SDL falls back to drivers that draw nowhere; a window nobody sees is no
    // game. They stay usable when asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible = driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy");
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if (invisible && !(requested && std::string(requested) == driver)) {
        log("window: no display is available (only the %s video driver); run with --headless", driver);
        SDL_QuitSubSystem(kVideo);
        return nullptr;
    }
    if (SDL_GetNumVideoDisplays() < 1) {
        log("window: no display is available; run with --headless");
        SDL_QuitSubSystem(kVideo);
        return nullptr;
    }
    const Uint32 flags = SDL_WINDOW_SHOWN | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) {
        log("window: cannot open a %dx%d window (%s); run with --headless", w, h, SDL_GetError());
        SDL_QuitSubSystem(kVideo);
        return nullptr;
    }
    setIcon(window, options.iconPath);
    std::string error;
    SDL_Renderer* sdlRenderer = SdlRenderer::openForWindow(window, options.renderer, error);
    auto renderer = sdlRenderer ? SdlRenderer::create(sdlRenderer, options.frame, true) : nullptr;
    if (!renderer) {
        why = BackendFailure::NoRenderer;
        if (!sdlRenderer) {
            log("window: the renderer \"%s\" is not available: %s", options.renderer.c_str(), error.c_str());
        }
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(kVideo);
        return nullptr;
    }
    why = BackendFailure::None;
    return std::make_unique<SdlBackend>(window, std::move(renderer), options.frame);
}

}  // namespace platform
