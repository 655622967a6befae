// Backend.h: what the engine needs from a platform: a renderer, image files, an audio device,
// input events and a clock. The SDL2 and headless backends implement it.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/draw/Renderer.h"

namespace platform {

struct InputEvent {
    enum class Type { None, TouchDown, TouchMove, TouchUp, Key, Quit, Background, Foreground };
    Type type = Type::None;
    int id = 0;            // finger (0 for the mouse)
    float x = 0, y = 0;    // window pixels, origin top left
    std::string key;       // SDL key name ("N", "Escape", "F11")
    bool ctrl = false;
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* name() const = 0;
    virtual bool isHeadless() const = 0;
    virtual Renderer& renderer() = 0;
    virtual AudioDevice& audioDevice() = 0;
    virtual bool loadImage(const std::string& path, Image& out) = 0;
    virtual bool savePNG(const std::string& path, const Image& image) = 0;
    // Next pending input event; false when there is none.
    virtual bool pollEvent(InputEvent& out) = 0;
    // Seconds on a monotonic clock (simulated in headless mode).
    virtual double now() = 0;
    // Waits for the next frame (real time); the headless backend only advances its clock.
    virtual void waitFrame(double frameSeconds) = 0;
    virtual void setFullscreen(bool /*on*/) {}
    virtual bool isFullscreen() const { return false; }
};

}  // namespace platform
