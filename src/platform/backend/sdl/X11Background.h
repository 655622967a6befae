// X11Background.h: the colour an X11 server paints a window with before the program draws in it
// (otherwise it shows black, or whatever was behind it, until the first frame arrives).
#pragma once

#include <SDL.h>

#include "platform/core/Types.h"

namespace platform {

// Gives `window` this background on X11; nothing on other video drivers.
void setX11Background(SDL_Window* window, Color3B colour);

}  // namespace platform
