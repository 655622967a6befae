// EngineOnResources.h: a bare engine (no game) on a given backend, reading the game's own
// resources at the hd bucket, for the benchmarks that build their own trees of nodes.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/core/Engine.h"

namespace bench {

inline void startEngineOnResources(std::unique_ptr<platform::Backend> backend, platform::Size frame,
                                   const std::string& dataDir) {
    platform::EngineConfig config;
    config.frameSize = frame;
    config.resourceRoot = VORLEN_SOURCE_DIR "/resources";
    config.writablePath = dataDir;
    platform::Engine::create(std::move(backend), config);
    platform::engine().files().setSearchPaths({"hd", "common"});
}

}  // namespace bench
