// BackendChoice.h: the one place that picks the platform backend, from what the program asks for
// and what the machine offers. A new platform is a folder beside this file and one entry in
// BackendChoice.cpp.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/backend/Backend.h"

namespace platform {

struct BackendRequest {
    // The first window size (none: the remembered or the default window); headless, the drawable.
    // The backend chooses the frame from the drawable it gives.
    std::optional<Size> size;
    bool headless = false;  // no window, no sound device, simulated clock
    std::string renderer;   // "software", "opengl", "opengles2"; "" = the backend's own default
    bool fullscreen = false;
    std::string title;     // window title
    std::string iconPath;  // window icon, "" for the platform's default
    Color3B barColour{0, 0, 0};
    std::string geometryFile;  // where a window keeps its size and place between runs ("" = nowhere)
};

// The backend for the request. An accelerated renderer that cannot be made is replaced by the
// software one, with a log line saying so. Null (logged) when nothing can start.
std::unique_ptr<Backend> chooseBackend(const BackendRequest& request);
// What the player is told when chooseBackend gives nothing for a window: what this platform's
// player can do about it.
std::string noWindowAdvice(const BackendRequest& request);

// Facts the start-up needs before a backend exists.
// The folder of the running program, ending in a separator, or "".
std::string programFolder();
// The per-user folder where `appName` may write (created, ending in a separator), or "".
std::string userFolder(const std::string& appName);

}  // namespace platform
