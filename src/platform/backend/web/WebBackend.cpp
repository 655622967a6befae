// WebBackend.cpp: browser events become the engine's input events in frame pixels, and the
// canvas's backing store follows its CSS size times the device pixel ratio.
#include "platform/backend/web/WebBackend.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <vector>

#include "platform/backend/web/WebAudioDevice.h"
#include "platform/backend/web/WebGLRenderer.h"
#include "platform/backend/web/WebImageIO.h"
#include "platform/core/FrameFit.h"
#include "platform/core/Log.h"

// In web/library_vorlen.js.
extern "C" {
int vorlen_open_url(const char* url);
void vorlen_share_requested(const char* url);
char* vorlen_page_address();
char* vorlen_take_page_fragment();
int vorlen_page_background();
}

namespace platform {

namespace {

constexpr const char* kCanvas = "#canvas";

// The text of a string the page handed over, which is ours to free.
std::string takeText(char* text) {
    std::string taken = text ? text : "";
    std::free(text);
    return taken;
}

// SDL's names for the keys the browser names differently; letters are upper-cased.
std::string sdlKeyName(const char* key) {
    const std::string k = key;
    if (k.size() == 1) {
        if (k == " ") return "Space";
        return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(k[0]))));
    }
    if (k == "Enter") return "Return";
    if (k == "ArrowLeft") return "Left";
    if (k == "ArrowRight") return "Right";
    if (k == "ArrowUp") return "Up";
    if (k == "ArrowDown") return "Down";
    return k;  // Escape, Backspace, Tab, F1..F12 are named alike
}

class WebBackend : public Backend {
public:
    WebBackend(const WebOptions& options, std::unique_ptr<WebGLRenderer> renderer)
        : options_(options), renderer_(std::move(renderer)) {
        const int rgb = vorlen_page_background();
        renderer_->setBarColour(
            {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), 255});
        fitCanvas();
        listen();
    }
    ~WebBackend() override {
        emscripten_html5_remove_all_event_listeners();
        renderer_.reset();
    }
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    const char* name() const override { return "web"; }
    bool isHeadless() const override { return options_.simulatedClock; }
    Size frameSize() const override { return options_.frame; }
    Size drawableSize() const override { return renderer_->drawable(); }
    float pixelRatio() const override { return ratio_; }
    bool pollEvent(InputEvent& out) override {
        if (events_.empty()) return false;
        out = std::move(events_.front());
        events_.pop_front();
        return true;
    }
    Renderer& renderer() override { return *renderer_; }
    AudioDevice& audioDevice() override { return audio_; }
    bool loadImage(const std::string& path, Image& out) override { return loadImageWithStb(path, out); }
    bool savePNG(const std::string& path, const Image& image) override { return savePngWithStb(path, image); }
    // The page mounts the saves before the program starts and names the folder with --data-dir.
    std::string writableFolder(const std::string& appName) override { return "/save/" + appName + "/"; }
    bool openUrl(const std::string& url) override { return vorlen_open_url(url.c_str()) != 0; }
    void shareRequested(const std::string& url) override { vorlen_share_requested(url.c_str()); }
    std::string pageAddress() const override { return takeText(vorlen_page_address()); }
    std::string takePageFragment() override { return takeText(vorlen_take_page_fragment()); }
    double now() override {
        return options_.simulatedClock ? static_cast<double>(frames_) / 60.0 : emscripten_get_now() / 1000.0;
    }
    // The animation frame paces the loop; only the simulated clock moves here.
    void waitFrame(double /*frameSeconds*/) override {
        if (options_.simulatedClock) ++frames_;
    }

private:
    void listen() {
        emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, &WebBackend::onTouch);
        emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, &WebBackend::onTouch);
        emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, &WebBackend::onTouch);
        emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, &WebBackend::onTouch);
        emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, &WebBackend::onMouse);
        // Moves and the release are followed outside the canvas too, once a press began on it.
        emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, &WebBackend::onMouse);
        emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, &WebBackend::onMouse);
        emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, &WebBackend::onKey);
        emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebBackend::onResize);
        emscripten_set_orientationchange_callback(this, EM_TRUE, &WebBackend::onOrientation);
        emscripten_set_webglcontextlost_callback(kCanvas, this, EM_TRUE, &WebBackend::onContextLost);
        emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_TRUE, &WebBackend::onContextRestored);
    }

    // The backing store is the canvas's CSS size times the device pixel ratio: sharp on phones.
    void fitCanvas() {
        double cssW = 0, cssH = 0;
        emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
        ratio_ = static_cast<float>(emscripten_get_device_pixel_ratio());
        if (ratio_ <= 0) ratio_ = 1;
        const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio_)));
        const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio_)));
        emscripten_set_canvas_element_size(kCanvas, w, h);
        cssSize_ = {static_cast<float>(cssW), static_cast<float>(cssH)};
        renderer_->setDrawable({static_cast<float>(w), static_cast<float>(h)});
    }

    // A CSS position on the canvas as a frame pixel; none on the bars.
    std::optional<Vec2> toFrame(double cssX, double cssY) const {
        const Size d = renderer_->drawable();
        const float sx = cssSize_.width > 0 ? d.width / cssSize_.width : ratio_;
        const float sy = cssSize_.height > 0 ? d.height / cssSize_.height : ratio_;
        return drawableToFrame({static_cast<float>(cssX) * sx, static_cast<float>(cssY) * sy}, renderer_->frameRect(),
                               options_.frame);
    }

    // Where a touch that began on the frame ends up, kept on the frame's edge.
    Vec2 clampedToFrame(double cssX, double cssY) const {
        const Size d = renderer_->drawable();
        const PixelRect r = renderer_->frameRect();
        const float sx = cssSize_.width > 0 ? d.width / cssSize_.width : ratio_;
        const float sy = cssSize_.height > 0 ? d.height / cssSize_.height : ratio_;
        const auto left = static_cast<float>(r.x), top = static_cast<float>(r.y);
        const float x = std::clamp(static_cast<float>(cssX) * sx, left, left + static_cast<float>(r.w) - 1);
        const float y = std::clamp(static_cast<float>(cssY) * sy, top, top + static_cast<float>(r.h) - 1);
        return drawableToFrame({x, y}, r, options_.frame).value_or(Vec2{});
    }

    void push(InputEvent::Type type, int id, Vec2 p) {
        InputEvent e;
        e.type = type;
        e.id = id;
        e.x = p.x;
        e.y = p.y;
        events_.push_back(std::move(e));
    }

    // A finger down on the page; `id` is the engine's touch id while it plays, 0 if it does not.
    struct Finger {
        long identifier;
        int id;
        double since;
    };

    // Each finger is a touch of its own, so a finger resting elsewhere does not block a tap. Fingers
    // that land together (in one event, or within kGestureMs of each other) are a gesture such as
    // a pinch: none of them plays, and a finger of it whose touch the game has not yet seen is
    // taken back.
    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
        auto& b = *static_cast<WebBackend*>(self);
        const double now = emscripten_get_now();
        int starting = 0;
        for (int i = 0; i < e->numTouches; ++i) starting += e->touches[i].isChanged ? 1 : 0;
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            if (!t.isChanged) continue;
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
                b.fingerDown(t, now, starting > 1);
                continue;
            }
            const auto finger = std::find_if(b.fingers_.begin(), b.fingers_.end(),
                                             [&t](const Finger& f) { return f.identifier == t.identifier; });
            if (finger == b.fingers_.end()) continue;
            if (finger->id != 0) {
                const Vec2 p = b.clampedToFrame(t.targetX, t.targetY);
                // A cancelled touch ends where it was; the game acts on touches as they begin.
                b.push(type == EMSCRIPTEN_EVENT_TOUCHMOVE ? InputEvent::Type::TouchMove : InputEvent::Type::TouchUp,
                       finger->id, p);
            }
            if (type != EMSCRIPTEN_EVENT_TOUCHMOVE) b.fingers_.erase(finger);
        }
        return EM_TRUE;  // no emulated mouse events, no scrolling or zooming
    }

    void fingerDown(const EmscriptenTouchPoint& t, double now, bool together) {
        bool gesture = together;
        for (Finger& other : fingers_) {
            if (now - other.since >= kGestureMs) continue;
            gesture = true;
            if (other.id != 0 && takeBackTouchDown(other.id)) other.id = 0;
        }
        Finger finger{t.identifier, 0, now};
        const auto p = toFrame(t.targetX, t.targetY);
        if (!gesture && !mouseDown_ && p) {
            finger.id = nextFingerId_;
            nextFingerId_ = nextFingerId_ >= kLastFingerId ? kMouseId + 1 : nextFingerId_ + 1;
            push(InputEvent::Type::TouchDown, finger.id, *p);
        }
        fingers_.push_back(finger);
    }

    // True if the touch's start was still waiting for the next frame, and is now gone.
    bool takeBackTouchDown(int id) {
        const auto down = std::find_if(events_.begin(), events_.end(), [id](const InputEvent& e) {
            return e.id == id && e.type == InputEvent::Type::TouchDown;
        });
        if (down == events_.end()) return false;
        events_.erase(std::remove_if(events_.begin(), events_.end(), [id](const InputEvent& e) { return e.id == id; }),
                      events_.end());
        return true;
    }

    bool fingerPlays() const {
        return std::any_of(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.id != 0; });
    }

    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
        auto& b = *static_cast<WebBackend*>(self);
        if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
            if (b.fingerPlays()) return EM_TRUE;
            if (const auto p = b.toFrame(e->targetX, e->targetY)) {
                b.mouseDown_ = true;
                b.push(InputEvent::Type::TouchDown, kMouseId, *p);
            }
            return EM_TRUE;
        }
        if (!b.mouseDown_) return EM_FALSE;
        const Vec2 p = b.clampedToFrame(e->targetX, e->targetY);
        if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
            b.push(InputEvent::Type::TouchMove, kMouseId, p);
        } else {
            b.push(InputEvent::Type::TouchUp, kMouseId, p);
            b.mouseDown_ = false;
        }
        return EM_FALSE;
    }

    static EM_BOOL onKey(int /*type*/, const EmscriptenKeyboardEvent* e, void* self) {
        auto& b = *static_cast<WebBackend*>(self);
        if (e->repeat || !e->key[0]) return EM_FALSE;
        InputEvent ev;
        ev.type = InputEvent::Type::Key;
        ev.key = sdlKeyName(e->key);
        ev.ctrl = e->ctrlKey || e->metaKey;
        b.events_.push_back(std::move(ev));
        return EM_FALSE;  // the browser keeps its own keys
    }

    static EM_BOOL onResize(int /*type*/, const EmscriptenUiEvent* /*e*/, void* self) {
        static_cast<WebBackend*>(self)->fitCanvas();
        return EM_FALSE;
    }

    static EM_BOOL onOrientation(int /*type*/, const EmscriptenOrientationChangeEvent* /*e*/, void* self) {
        static_cast<WebBackend*>(self)->fitCanvas();
        return EM_FALSE;
    }

    static EM_BOOL onContextLost(int /*type*/, const void* /*reserved*/, void* self) {
        log("renderer: the WebGL context is lost; drawing stops until the browser gives it back");
        static_cast<WebBackend*>(self)->renderer_->contextLost();
        return EM_TRUE;  // asks the browser to restore it
    }

    static EM_BOOL onContextRestored(int /*type*/, const void* /*reserved*/, void* self) {
        static_cast<WebBackend*>(self)->renderer_->contextRestored();
        return EM_TRUE;
    }

    static constexpr int kMouseId = 0, kLastFingerId = 1 << 20;
    static constexpr double kGestureMs = 150;
    WebOptions options_;
    std::unique_ptr<WebGLRenderer> renderer_;
    WebAudioDevice audio_;
    std::deque<InputEvent> events_;
    Size cssSize_;
    float ratio_ = 1;
    std::vector<Finger> fingers_;
    int nextFingerId_ = kMouseId + 1;
    bool mouseDown_ = false;
    uint64_t frames_ = 0;
};

}  // namespace

std::unique_ptr<Backend> createWebBackend(const WebOptions& options, BackendFailure* failure) {
    auto renderer = WebGLRenderer::create(kCanvas, options.frame, options.webgl1Only);
    if (failure) *failure = renderer ? BackendFailure::None : BackendFailure::NoRenderer;
    if (!renderer) return nullptr;
    return std::make_unique<WebBackend>(options, std::move(renderer));
}

}  // namespace platform
