// WindowGeometry.h: the desktop window's first size, and its size and place remembered between
// runs in a file of its own in the per-user folder (not among the game's settings).
#pragma once

#include <optional>
#include <string>

#include "platform/core/Types.h"

namespace platform {

struct WindowGeometry {
    int x = 0, y = 0;           // top left of the window with the manager's frame, desktop coordinates
    int width = 0, height = 0;  // window coordinates (not drawable pixels)
    bool maximised = false;
    bool fullscreen = false;
    constexpr bool operator==(const WindowGeometry& o) const = default;
};

// The window a display's usable area starts with: portrait 9:16, in steps of 45 x 80, nearest to
// nine tenths of the usable height and never above 95 % of either side (405 x 720 on a 768 high
// screen, 540 x 960 on 1080).
Size defaultWindowSize(Size usableDisplay);

// A remembered window made to fit a display's usable area: shrunk (keeping its shape) to at most
// 95 % of either side, like the default window, and moved wholly onto the area when it is not;
// `placed` says whether its saved place is kept (a shrunk window is centred instead).
WindowGeometry fitToUsableArea(WindowGeometry g, const WindowGeometry& usable, bool& placed);

// The geometry saved in `path`; nothing when there is no file, or (logged, the file left alone)
// when it is damaged or is not a regular file of a sensible size.
std::optional<WindowGeometry> loadWindowGeometry(const std::string& path);
// Replaces the file in one step; false (logged) when it cannot be written, or when something other
// than a regular file has the name (it is left as it is).
bool saveWindowGeometry(const std::string& path, const WindowGeometry& geometry);

}  // namespace platform
