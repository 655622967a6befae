// SdlBackend.h: the desktop backend: an SDL2 window and renderer, mouse, finger and key input,
// SDL2_mixer sound and a real-time frame clock.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/backend/Backend.h"

namespace platform {

struct SdlOptions {
    // The first window size in window coordinates; none: the size remembered in `geometryFile`,
    // else the default window for the display. The frame is chosen from the drawable it gives.
    std::optional<Size> window;
    std::string renderer;  // "" = the best accelerated one; "software", "opengl", "opengles2"
    bool fullscreen = false;
    std::string title;
    std::string iconPath;  // "" = SDL's default icon
    Color3B barColour{0, 0, 0};
    // Where the window's size and place are kept between runs ("" = not kept).
    std::string geometryFile;
};

// Null, with a line saying why, when there is no display or the renderer cannot be made; `failure`
// (when given) tells which.
std::unique_ptr<Backend> createSdlBackend(const SdlOptions& options, BackendFailure* failure = nullptr);

}  // namespace platform
