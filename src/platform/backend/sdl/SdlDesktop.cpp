// SdlDesktop.cpp: display bounds and standard folders through SDL.
#include "platform/backend/sdl/SdlDesktop.h"

#include <SDL.h>

namespace platform {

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
