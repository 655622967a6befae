// X11Window.cpp: the window's background pixel in the format of its visual, its normal hints as
// they are with the minimum size added, and its connection's descriptor.
#include "platform/backend/sdl/X11Window.h"

#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xutil.h>
#endif

namespace platform {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {
// A colour channel placed where the visual's mask says.
unsigned long place(uint8_t value, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (!(mask & 1ul)) {
        mask >>= 1;
        ++shift;
    }
    return (static_cast<unsigned long>(value) * mask / 255ul) << shift;
}

// The X11 display and window behind an SDL window; false on another video driver.
bool x11WindowOf(SDL_Window* window, Display*& display, Window& xwindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return true;
}
}  // namespace
#endif

void setX11Background(SDL_Window* window, Color3B colour) {
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display = nullptr;
    Window xwindow = 0;
    if (!x11WindowOf(window, display, xwindow)) return;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, xwindow, &attributes) || !attributes.visual) return;
    const Visual* v = attributes.visual;
    XSetWindowBackground(display, xwindow,
                         place(colour.r, v->red_mask) | place(colour.g, v->green_mask) | place(colour.b, v->blue_mask));
    XFlush(display);
#else
    (void)window;
    (void)colour;
#endif
}

void setX11MinimumSize(SDL_Window* window, int width, int height) {
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display = nullptr;
    Window xwindow = 0;
    if (!x11WindowOf(window, display, xwindow)) return;
    XSizeHints* hints = XAllocSizeHints();
    if (!hints) return;
    long supplied = 0;
    XGetWMNormalHints(display, xwindow, hints, &supplied);
    hints->flags |= PMinSize;
    hints->min_width = width;
    hints->min_height = height;
    XSetWMNormalHints(display, xwindow, hints);
    XFree(hints);
    XFlush(display);
#else
    (void)window;
    (void)width;
    (void)height;
#endif
}

int x11ConnectionOf(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display = nullptr;
    Window xwindow = 0;
    return x11WindowOf(window, display, xwindow) ? ConnectionNumber(display) : -1;
#else
    (void)window;
    return -1;
#endif
}

}  // namespace platform
