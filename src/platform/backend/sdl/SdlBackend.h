// SdlBackend.h: the desktop backend: an SDL2 window and renderer, mouse, finger and key input,
// SDL2_mixer sound and a real-time frame clock.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Backend.h"

namespace platform {

struct SdlOptions {
    Size frame{540, 960};
    std::string renderer;  // "" = the best accelerated one; "software", "opengl", "opengles2"
    bool fullscreen = false;
    std::string title;
    std::string iconPath;  // "" = SDL's default icon
};

// Null, with a line saying why, when there is no display or the renderer cannot be made; `failure`
// (when given) tells which.
std::unique_ptr<Backend> createSdlBackend(const SdlOptions& options, BackendFailure* failure = nullptr);

}  // namespace platform
