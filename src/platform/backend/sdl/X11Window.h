// X11Window.h: what the game asks of its window's X11 server and manager directly, where SDL does
// not pass it on: the colour painted before the first frame, the minimum size, and the connection
// to wait on between frames.
#pragma once

#include <SDL.h>

#include "platform/core/Types.h"

namespace platform {

// Gives `window` this background on X11 (otherwise it shows black, or whatever was behind it,
// until the first frame arrives); nothing on other video drivers.
void setX11Background(SDL_Window* window, Color3B colour);

// Sets the minimum in the window's normal hints (WM_NORMAL_HINTS) on X11, so the manager itself
// stops a resize there (SDL keeps its own minimum without telling the manager); nothing on other
// video drivers.
void setX11MinimumSize(SDL_Window* window, int width, int height);

// The file descriptor of the window's X11 connection, to wait on for the server's events; -1 on
// other video drivers.
int x11ConnectionOf(SDL_Window* window);

}  // namespace platform
