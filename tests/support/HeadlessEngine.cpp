// HeadlessEngine.cpp: engine configuration as the app makes it for a frame.
#include "support/HeadlessEngine.h"

#include "app/ScreenBucket.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"

namespace testsupport {

// Creates the engine on a headless backend, then fits it to the frame through the bucket chosen
// for that size. The engine has to exist before its screen and files are set up. A bucket without
// a design resolution skips that step, and its folder is listed ahead of "common".
void startHeadlessEngine(const std::string& dataDir, const platform::Size frame) {
    platform::EngineConfig config;
    config.frameSize = frame;
    config.resourceRoot = VORLEN_SOURCE_DIR "/resources";
    config.writablePath = dataDir;
    platform::Engine::create(platform::createHeadlessBackend(frame), config);
    const app::ScreenBucket bucket = app::chooseBucket(frame);
    if (bucket.design) platform::engine().screen().setDesignResolutionNoBorder(*bucket.design);
    platform::engine().files().setSearchPaths({bucket.folder, "common"});
}

void stopHeadlessEngine() {
    platform::Engine::destroy();
}

// The step is fixed, so 120 frames advance the engine by two seconds.
void stepFrames(const int count) {
    for (int i = 0; i < count; ++i) platform::engine().stepFrame(1.f / 60.f);
}

}  // namespace testsupport
