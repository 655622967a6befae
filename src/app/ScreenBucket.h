// ScreenBucket.h: the resource folder and design resolution chosen for a frame size.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Types.h"

namespace app {

struct ScreenBucket {
    std::string folder;
    // None: the engine's default design resolution applies.
    std::optional<platform::Size> design;
};

// First match wins; each row tests the width, then the height.
ScreenBucket chooseBucket(platform::Size frame);

}  // namespace app
