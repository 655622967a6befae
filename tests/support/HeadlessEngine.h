// HeadlessEngine.h: the engine on the headless backend with the game's resources, set up for a
// frame as the app sets it up (resource folder and design resolution of its bucket), for the suites
// that build their own scene instead of launching the whole game.
#pragma once

#include <string>

#include "platform/core/Types.h"

namespace testsupport {

// Creates the engine with `dataDir` as its writable folder (settings and scores go there).
void startHeadlessEngine(const std::string& dataDir, platform::Size frame = {540, 960});
// Destroys the engine and its singletons.
void stopHeadlessEngine();
// Runs `count` frames of 1/60 s.
void stepFrames(int count);

}  // namespace testsupport
