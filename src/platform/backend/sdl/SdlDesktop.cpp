// SdlDesktop.cpp: display bounds and standard folders through SDL.
#include "platform/backend/sdl/SdlDesktop.h"

#include <SDL.h>

namespace platform {

std::optional<Size> desktopDisplaySize() {
    const bool wasUp = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (!wasUp && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::nullopt;
    SDL_Rect r{};
    const bool ok = SDL_GetDisplayUsableBounds(0, &r) == 0;
    if (!wasUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!ok) return std::nullopt;
    return Size(static_cast<float>(r.w), static_cast<float>(r.h));
}

std::string defaultWritablePath(const char* appName) {
    char* p = SDL_GetPrefPath("", appName);
    if (!p) return {};
    std::string out(p);
    SDL_free(p);
    return out;
}

std::string executableDir() {
    char* p = SDL_GetBasePath();
    if (!p) return {};
    std::string out(p);
    SDL_free(p);
    return out;
}

}  // namespace platform
