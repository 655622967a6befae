// GameLaunch.cpp: engine configuration and the launch hooks, in the order the harness uses them.
#include "support/GameLaunch.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"

namespace testsupport {

std::unique_ptr<app::GameApp> launchGame(const std::string& dataDir, const LaunchOptions& options) {
    auto backend = platform::createHeadlessBackend(options.frame, options.renderer);
    if (!backend) return nullptr;
    platform::EngineConfig config;
    config.frameSize = options.frame;
    config.resourceRoot = VORLEN_SOURCE_DIR "/resources";
    config.writablePath = dataDir;
    config.seed = options.seed;
    platform::Engine::create(std::move(backend), config);
    auto game = std::make_unique<app::GameApp>();
    if (!game->applicationDidFinishLaunching()) return nullptr;
    return game;
}

}  // namespace testsupport
