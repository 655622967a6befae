// X11MinimumSize.h: the smallest size a window asks its X11 manager for (WM_NORMAL_HINTS), so
// the manager itself stops a resize there; SDL keeps its own minimum without telling the manager.
#pragma once

#include <SDL.h>

namespace platform {

// Sets the minimum in the window's normal hints on X11; nothing on other video drivers.
void setX11MinimumSize(SDL_Window* window, int width, int height);

}  // namespace platform
