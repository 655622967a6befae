// GameLaunch.h: the real game, launched in the headless engine on its own resources.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "platform/core/Types.h"

namespace testsupport {

struct LaunchOptions {
    platform::Size frame{540, 960};
    std::string renderer = "software";
    uint32_t seed = 5489u;
};

// Creates the engine (settings and scores in `dataDir`) and runs the application's launch: the
// splash shows, and the game screen follows two seconds of frames later. Null when the renderer
// cannot be made here.
std::unique_ptr<app::GameApp> launchGame(const std::string& dataDir, const LaunchOptions& options = {});

}  // namespace testsupport
