// WebBackend.h: the browser backend: the page's canvas with WebGL, touch, mouse and keys through
// Emscripten's html5.h, Web Audio, files in the program's memory with the saves mirrored to
// IndexedDB, and the clock of the browser's animation frames (or a simulated one).
#pragma once

#include <memory>
#include <string>

#include "platform/backend/Backend.h"

namespace platform {

struct WebOptions {
    Size frame{540, 960};
    bool simulatedClock = false;  // every frame lasts exactly 1/60 s, as headless runs
    bool webgl1Only = false;      // renderer "webgl1": the fallback path on purpose
};

// Null, with a line saying why, when the canvas gives no WebGL context.
std::unique_ptr<Backend> createWebBackend(const WebOptions& options, BackendFailure* failure = nullptr);

}  // namespace platform
