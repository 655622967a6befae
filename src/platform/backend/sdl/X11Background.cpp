// X11Background.cpp: the window's background pixel in the format of its visual.
#include "platform/backend/sdl/X11Background.h"

#include <SDL_syswm.h>

namespace platform {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {
// A colour channel placed where the visual's mask says.
unsigned long place(uint8_t value, unsigned long mask) {
    // A visual may carry no mask for a channel. Leaving here also keeps the loop below from
    // spinning forever, since a mask of 0 never shows a set low bit.
    if (mask == 0) return 0;
    int shift = 0;
    while (!(mask & 1ul)) {
        mask >>= 1;
        ++shift;
    }
    // The shifted mask is now the channel's greatest value. With mask 0xf800 it is 31 and the
    // shift 11, so 255 gives 31 << 11 and 128 gives 15 << 11.
    return (static_cast<unsigned long>(value) * mask / 255ul) << shift;
}
}  // namespace
#endif

void setX11Background(SDL_Window* window, Color3B colour) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL reads the version to know the layout of the struct, so it has to be set before the
    // query.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    const Window xwindow = info.info.x11.window;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, xwindow, &attributes) || !attributes.visual) return;
    const Visual* v = attributes.visual;
    XSetWindowBackground(display, xwindow,
                         place(colour.r, v->red_mask) | place(colour.g, v->green_mask) | place(colour.b, v->blue_mask));
    // Xlib queues requests; without the flush the colour could wait until later traffic.
    XFlush(display);
#else
    (void)window;
    (void)colour;
#endif
}

}  // namespace platform
