// SdlBackend.cpp: window, renderer, input translation and frame pacing on SDL2.
#include "platform/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "platform/audio/SilentAudioDevice.h"
#include "platform/backend/sdl/MixerAudioDevice.h"
#include "platform/backend/sdl/SdlDesktop.h"
#include "platform/backend/sdl/SdlImageIO.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/backend/sdl/WindowGeometry.h"
#include "platform/backend/sdl/X11Window.h"
#include "platform/core/FrameFit.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

constexpr Uint32 kVideo = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

class SdlBackend : public Backend {
public:
    SdlBackend(SDL_Window* window, std::unique_ptr<SdlRenderer> renderer, Size frame, const WindowGeometry& first,
               std::string geometryFile)
        : window_(window),
          renderer_(std::move(renderer)),
          frame_(frame),
          geometryFile_(std::move(geometryFile)),
          maximisedBeforeFullscreen_(first.maximised),
          fullscreen_(isFullscreen()),
          connection_(x11ConnectionOf(window)) {
        audio_ = MixerAudioDevice::open();
        if (!audio_) audio_ = std::make_unique<SilentAudioDevice>();
        noteNormalGeometry();
        // Still hidden here: until the window is seen in its normal state (it may be maximised
        // first), the normal geometry is the one it was opened with.
        if (normal_.width == 0) {
            normal_ = first;
            SDL_GetWindowPosition(window_, &normal_.x, &normal_.y);
        }
        fit_ = renderer_->fit();
        updateFit();
        SDL_AddEventWatch(&SdlBackend::watchWindow, this);
        // A change of the window while a frame was drawn is taken in before the frame is shown.
        renderer_->onBeforePresent([] { SDL_PumpEvents(); });
    }
    ~SdlBackend() override {
        SDL_DelEventWatch(&SdlBackend::watchWindow, this);
        // Window changes still queued (a move just made) count: SDL takes them in while pumping.
        SDL_PumpEvents();
        noteNormalGeometry();
        if (!geometryFile_.empty() && normal_.width > 0) {
            normal_.fullscreen = fullscreen_;
            normal_.maximised = normal_.fullscreen ? maximisedBeforeFullscreen_
                                                   : (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
            saveWindowGeometry(geometryFile_, normal_);
        }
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
    // Drawable pixels, which exceed window coordinates on a high-DPI screen.
    Size drawableSize() const override { return drawable_; }
    float pixelRatio() const override { return ratio_; }
    Renderer& renderer() override { return *renderer_; }
    AudioDevice& audioDevice() override { return *audio_; }
    bool loadImage(const std::string& path, Image& out) override { return loadImageFile(path, out); }
    bool decodesOffThread() const override { return true; }
    // SDL's error text lives per thread, and only SDL's own threads free it.
    void endDecodeThread() override { SDL_TLSCleanup(); }
    bool savePNG(const std::string& path, const Image& image) override { return savePngFile(path, image); }
    std::string writableFolder(const std::string& appName) override { return defaultWritablePath(appName.c_str()); }
    // SDL hands the address to the desktop's opener; no process or thread of ours waits on it.
    bool openUrl(const std::string& url) override {
        if (SDL_OpenURL(url.c_str()) == 0) return true;
        log("browser: cannot open %s: %s", url.c_str(), SDL_GetError());
        return false;
    }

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
        // Waiting on the server's connection rather than asleep: a resize meanwhile is taken in
        // at once (the event watch shows the last frame in the new fit), not at the next frame.
        // The events stay queued for the next frame, in order.
        SDL_PumpEvents();
        for (double wait = nextFrame_ - now(); wait > 0; wait = nextFrame_ - now()) {
            const int ms = static_cast<int>(wait * 1000.0);
            if (connection_ < 0 || ms == 0) {
                std::this_thread::sleep_for(std::chrono::duration<double>(wait));
                break;
            }
            pollfd ready{connection_, POLLIN, 0};
            if (::poll(&ready, 1, ms) > 0) SDL_PumpEvents();
        }
    }

    // Leaving fullscreen goes back to the window as it was before, maximised included.
    void setFullscreen(bool on) override {
        if (on == isFullscreen()) return;
        if (on) maximisedBeforeFullscreen_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
        if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            log("window: cannot turn fullscreen %s: %s", on ? "on" : "off", SDL_GetError());
            return;
        }
        fullscreen_ = on;
        if (!on && maximisedBeforeFullscreen_) SDL_MaximizeWindow(window_);
    }
    bool isFullscreen() const override { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

private:
    // The drawable, the pixel ratio and the frame's place in it, after any change of the window,
    // taken in the order of the events: a click before the change maps through the fit before it.
    void updateFit() {
        int dw = 0, dh = 0, ww = 0, wh = 0;
        SDL_GetRendererOutputSize(sdlRenderer(), &dw, &dh);
        SDL_GetWindowSize(window_, &ww, &wh);
        drawable_ = {static_cast<float>(dw), static_cast<float>(dh)};
        if (ww > 0 && dw > 0) ratio_ = static_cast<float>(dw) / static_cast<float>(ww);
        const PixelRect fit = fitFrame(frame_, drawable_);
        if (fit.w <= 0) return;
        fit_ = fit;
        renderer_->setFit(fit);
    }

    // The moment SDL learns of a new size (the server has already cleared the window to its
    // background), the last frame is shown in the new fit, before the event is even polled.
    static int watchWindow(void* self, SDL_Event* e) {
        auto* backend = static_cast<SdlBackend*>(self);
        if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
            e->window.windowID == SDL_GetWindowID(backend->window_)) {
            backend->showInNewFit();
        }
        return 1;
    }

    void showInNewFit() {
        int dw = 0, dh = 0;
        SDL_GetRendererOutputSize(sdlRenderer(), &dw, &dh);
        const PixelRect fit = fitFrame(frame_, {static_cast<float>(dw), static_cast<float>(dh)});
        if (fit.w <= 0) return;
        renderer_->setFit(fit);
        renderer_->presentLastFrame();
    }

    SDL_Renderer* sdlRenderer() const { return SDL_GetRenderer(window_); }

    // The size and place to remember: only while the window is shown, neither maximised nor
    // fullscreen. The place is that of the manager's frame, which is what a new window's place sets.
    void noteNormalGeometry() {
        const Uint32 flags = SDL_GetWindowFlags(window_);
        if (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) return;
        SDL_GetWindowPosition(window_, &normal_.x, &normal_.y);
        SDL_GetWindowSize(window_, &normal_.width, &normal_.height);
        int top = 0, left = 0;
        if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) == 0) {
            normal_.x -= left;
            normal_.y -= top;
        }
    }

    // A window point in frame pixels. A touch that starts on a bar reaches nothing, and neither do
    // its moves and its end; one that starts on the frame is followed wherever it goes.
    bool touch(InputEvent::Type type, int id, float windowX, float windowY, InputEvent& out) {
        const Vec2 drawable{windowX * ratio_, windowY * ratio_};
        const PixelRect& fit = fit_;
        const bool down = type == InputEvent::Type::TouchDown;
        if (down) {
            if (!drawableToFrame(drawable, fit, frame_)) return false;
            pressed_.insert(id);
        } else if (!pressed_.count(id)) {
            return false;
        }
        if (type == InputEvent::Type::TouchUp) pressed_.erase(id);
        out.type = type;
        out.id = id;
        out.x = (drawable.x - static_cast<float>(fit.x)) * frame_.width / static_cast<float>(fit.w);
        out.y = (drawable.y - static_cast<float>(fit.y)) * frame_.height / static_cast<float>(fit.h);
        return true;
    }

    bool finger(InputEvent::Type type, const SDL_TouchFingerEvent& f, InputEvent& out) {
        // Mouse is id 0; fingers follow from 1. Finger places are fractions of the window.
        const int id = 1 + static_cast<int>(f.fingerId & 0x3fffffff);
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        return touch(type, id, f.x * static_cast<float>(ww), f.y * static_cast<float>(wh), out);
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
                updateFit();
                noteNormalGeometry();
                fullscreen_ = isFullscreen();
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
    Size drawable_;
    PixelRect fit_;  // as of the last window event polled
    float ratio_ = 1.f;
    std::set<int> pressed_;  // touches that began on the frame
    std::string geometryFile_;
    WindowGeometry normal_;
    bool maximisedBeforeFullscreen_ = false;
    bool fullscreen_ = false;  // as last seen while running: closing may already have left it
    int connection_;           // the X11 connection's descriptor, -1 elsewhere
    double nextFrame_ = 0.0;
    bool background_ = false;
};

void setIcon(SDL_Window* window, const std::string& iconPath) {
    if (iconPath.empty()) return;
    Image icon;
    if (!loadImageFile(iconPath, icon)) {
        log("window: cannot load the icon %s", iconPath.c_str());
        return;
    }
    // SDL copies the pixels it keeps; the surface only borrows them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32,
                                                              icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("window: cannot load the icon %s: %s", iconPath.c_str(), SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

// The usable area of the display under a remembered window's top left corner; nothing when no
// display is there.
std::optional<WindowGeometry> usableAreaUnder(const WindowGeometry& g) {
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && g.x >= r.x && g.y >= r.y && g.x < r.x + r.w && g.y < r.y + r.h) {
            return WindowGeometry{r.x, r.y, r.w, r.h};
        }
    }
    return std::nullopt;
}

// The first window: the size asked for, else the one remembered (made to fit the display it is
// opened on), else the default for the display.
WindowGeometry firstWindow(const SdlOptions& options, bool& placed) {
    placed = false;
    WindowGeometry g;
    if (options.window) {
        g.width = static_cast<int>(options.window->width);
        g.height = static_cast<int>(options.window->height);
        return g;
    }
    SDL_Rect primary{};
    const bool hasPrimary = SDL_GetDisplayUsableBounds(0, &primary) == 0;
    if (!options.geometryFile.empty()) {
        if (const auto saved = loadWindowGeometry(options.geometryFile)) {
            const auto under = usableAreaUnder(*saved);
            placed = under.has_value();
            if (under) return fitToUsableArea(*saved, *under, placed);
            if (!hasPrimary) return *saved;
            return fitToUsableArea(*saved, {primary.x, primary.y, primary.w, primary.h}, placed);
        }
    }
    const Size size =
        hasPrimary ? defaultWindowSize({static_cast<float>(primary.w), static_cast<float>(primary.h)}) : Size{540, 960};
    g.width = static_cast<int>(size.width);
    g.height = static_cast<int>(size.height);
    return g;
}

}  // namespace

std::unique_ptr<Backend> createSdlBackend(const SdlOptions& options, BackendFailure* failure) {
    BackendFailure ignored;
    BackendFailure& why = failure ? *failure : ignored;
    why = BackendFailure::NoDisplay;
    // The click that gives an unfocused window the focus is a click in the game too.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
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
    bool placed = false;
    const WindowGeometry first = firstWindow(options, placed);
    // Hidden until the first frame is drawn, so the first picture seen is the game's.
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    const bool fullscreen = options.fullscreen || first.fullscreen;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A fullscreen start is maximised only once it leaves fullscreen (both at once never maps).
    if (first.maximised && !fullscreen) flags |= SDL_WINDOW_MAXIMIZED;
    const int x = placed ? first.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = placed ? first.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), x, y, first.width, first.height, flags);
    if (!window) {
        log("window: cannot open a %dx%d window (%s); run with --headless", first.width, first.height, SDL_GetError());
        SDL_QuitSubSystem(kVideo);
        return nullptr;
    }
    // The manager keeps the window from shrinking below the smallest frame (or below the screen,
    // or a smaller size asked for outright, which the command line has already checked).
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window), &usable) != 0) usable = {0, 0, 320, 480};
    const int askedW = options.window ? first.width : usable.w, askedH = options.window ? first.height : usable.h;
    const int minW = std::min({static_cast<int>(kSmallestFrame.width), usable.w, askedW});
    const int minH = std::min({static_cast<int>(kSmallestFrame.height), usable.h, askedH});
    SDL_SetWindowMinimumSize(window, minW, minH);
    setIcon(window, options.iconPath);
    std::string error;
    SDL_Renderer* sdlRenderer = SdlRenderer::openForWindow(window, options.renderer, error);
    // The frame is chosen once, from the drawable the window starts with: the whole screen when it
    // starts fullscreen (which takes effect only once it is shown).
    int dw = 0, dh = 0;
    if (sdlRenderer) SDL_GetRendererOutputSize(sdlRenderer, &dw, &dh);
    SDL_DisplayMode mode{};
    if (fullscreen && dw > 0 && SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) == 0) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        const float ratio = static_cast<float>(dw) / static_cast<float>(std::max(ww, 1));
        dw = static_cast<int>(std::lround(static_cast<float>(mode.w) * ratio));
        dh = static_cast<int>(std::lround(static_cast<float>(mode.h) * ratio));
    }
    const Size chosen = chooseFrame({static_cast<float>(std::max(dw, 1)), static_cast<float>(std::max(dh, 1))});
    // A remembered window may be too small for the layout: its frame is not.
    const Size frame = options.window ? chosen : atLeastSmallest(chosen);
    auto renderer = sdlRenderer ? SdlRenderer::create(sdlRenderer, frame, true) : nullptr;
    if (!renderer) {
        why = BackendFailure::NoRenderer;
        if (!sdlRenderer) {
            log("window: the renderer \"%s\" is not available: %s", options.renderer.c_str(), error.c_str());
        }
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(kVideo);
        return nullptr;
    }
    renderer->setBarColour(options.barColour);
    // Between the window's appearance and the first frame in it, the server shows its background.
    setX11Background(window, options.barColour);
    renderer->onFirstPresent([window, minW, minH] {
        SDL_ShowWindow(window);
        setX11MinimumSize(window, minW, minH);
    });
    why = BackendFailure::None;
    return std::make_unique<SdlBackend>(window, std::move(renderer), frame, first, options.geometryFile);
}

}  // namespace platform
