// ScreenBucket.h: the resource folder and design resolution chosen for a frame size.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Types.h"

namespace app {

struct ScreenBucket {
    std::string folder;
    // None: the engine's default design resolution applies.
    std::optional<platform::Size> design;
};

// The table's rows first (each tests the width, then the height); a frame that matches none has
// the look of 540 x 960 (the hd art, 640 units high, at most 432 wide), except the catch-all's
// own 320 x 480 and 480 x 800, which keep sd with no design resolution.
ScreenBucket chooseBucket(platform::Size frame);

// The folder the images are drawn from: the bucket's own, unless the frame magnifies its art
// more than 1.25 times as much as the bucket's reference frames do; then the least sharp folder
// that draws it at most 1.25 times enlarged (else the sharpest). Drawn sizes stay the bucket's.
std::string chooseArtFolder(platform::Size frame, const ScreenBucket& bucket);

// Every resource folder the frame draws from: its bucket's, "common", and the art folder where
// that is another.
std::vector<std::string> resourceFolders(platform::Size frame);

}  // namespace app
