// Backend.h: what the engine needs from a platform. Each platform is one folder under
// platform/backend/ (sdl, headless, ...) implementing this class; platform/harness/BackendChoice.cpp
// is the one place that picks it. Everything here is called on the main thread.
//
// A new platform provides, in its folder: this class; a Renderer (draw/Renderer.h) and an
// AudioDevice (audio/Audio.h, or the SilentAudioDevice); image decoding and PNG writing. Beside
// them: its row in harness/BackendChoice.cpp, or, when the platform owns the loop as the browser
// does, its loop in harness/ next to the desktop's (Harness.cpp, WebRun.cpp); its floor in
// tools/check-layers.sh; and, when it builds only for its own target, the filters of CMakeLists.txt.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/core/Types.h"

namespace platform {

struct Image;
class Renderer;

struct InputEvent {
    enum class Type { None, TouchDown, TouchMove, TouchUp, Key, Quit, Background, Foreground };
    Type type = Type::None;
    int id = 0;          // finger (0 for the mouse)
    float x = 0, y = 0;  // window pixels, origin top left
    std::string key;     // the key's name as SDL names it ("A", "Space", "Left")
    bool ctrl = false;
};

class Backend {
public:
    virtual ~Backend() = default;
    // Short name for log lines ("sdl", "headless").
    virtual const char* name() const = 0;
    // True when the clock is simulated: every frame lasts exactly 1/60 s, nothing sleeps, no window.
    virtual bool isHeadless() const = 0;

    // --- window and frame
    // The frame the game draws, in pixels.
    virtual Size frameSize() const = 0;
    // The window's or canvas's drawable area in pixels (the frame when there is no window).
    virtual Size drawableSize() const { return frameSize(); }
    // Drawable pixels per window coordinate (above 1 on high-DPI screens).
    virtual float pixelRatio() const { return 1.f; }
    virtual void setFullscreen(bool /*on*/) {}
    virtual bool isFullscreen() const { return false; }

    // --- events in
    // Next pending input event; false when there is none. Never waits.
    virtual bool pollEvent(InputEvent& out) = 0;

    // --- drawing and sound
    virtual Renderer& renderer() = 0;
    virtual AudioDevice& audioDevice() = 0;

    // --- images
    // Decodes an image file into straight-alpha RGBA rows; false when it cannot.
    virtual bool loadImage(const std::string& path, Image& out) = 0;
    // Whether loadImage may run on a thread of its own, beside the frames; such a thread calls
    // endDecodeThread before it ends, to free what loadImage keeps per thread.
    virtual bool decodesOffThread() const { return false; }
    virtual void endDecodeThread() {}
    // Writes RGBA rows as a PNG file; false (logged) when it cannot.
    virtual bool savePNG(const std::string& path, const Image& image) = 0;

    // --- the outside world
    // The per-user folder where `appName` may write (created, ending in a separator), or "".
    virtual std::string writableFolder(const std::string& appName) = 0;
    // Opens a web address in the user's browser; false (logged) when it cannot.
    virtual bool openUrl(const std::string& url) = 0;
    // Told of every share address the game asks to open, also when it is not opened.
    virtual void shareRequested(const std::string& /*url*/) {}
    // The page the game runs in, without its query and fragment; "" where it runs in no page.
    virtual std::string pageAddress() const { return {}; }
    // The fragment the page was opened with, once (later calls give ""); "" where there is none.
    virtual std::string takePageFragment() { return {}; }

    // --- clocks
    // Seconds on a monotonic clock (simulated when headless).
    virtual double now() = 0;
    // Waits until the next frame is due (real time); the headless backend only advances its clock.
    virtual void waitFrame(double frameSeconds) = 0;
    // Nanoseconds since the Unix epoch: calendar time, for what must pass while the program is closed.
    virtual int64_t wallClockNanos() const;
};

// Why a backend factory returned nothing, so the chooser can tell a missing display from a
// renderer it may replace.
enum class BackendFailure { None, NoDisplay, NoRenderer };

}  // namespace platform
