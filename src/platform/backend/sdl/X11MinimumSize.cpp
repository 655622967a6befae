// X11MinimumSize.cpp: the window's normal hints as they are, with the minimum size added.
#include "platform/backend/sdl/X11MinimumSize.h"

#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xutil.h>
#endif

namespace platform {

void setX11MinimumSize(SDL_Window* window, int width, int height) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL reads this version to know the layout of the struct it fills, so it must be set before
    // the call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    const Window xwindow = info.info.x11.window;
    XSizeHints* hints = XAllocSizeHints();
    if (!hints) return;
    long supplied = 0;
    // Setting the hints replaces the whole property, so the current ones are read first and only
    // the minimum is changed.
    XGetWMNormalHints(display, xwindow, hints, &supplied);
    hints->flags |= PMinSize;
    hints->min_width = width;
    hints->min_height = height;
    XSetWMNormalHints(display, xwindow, hints);
    XFree(hints);
    // Xlib buffers requests; this sends the change now.
    XFlush(display);
#else
    (void)window;
    (void)width;
    (void)height;
#endif
}

}  // namespace platform
