// HeadlessLibrariesTest.cpp: a headless game maps no library it has no use for: the mixer (it
// plays no sound) loads only when a sound device opens, and SDL_image never (every image is a PNG).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/backend/Backend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/draw/Renderer.h"
#include "support/GameLaunch.h"
#include "support/TempFolder.h"

namespace {

TEST(HeadlessLibraries, AGameThroughItsScreensMapsNeitherTheMixerNorSdlImage) {
    platform::logging::setQuiet(true);
    TempFolder folder;
    {
        auto app = testsupport::launchGame(folder.path());
        ASSERT_NE(app, nullptr);
        // The splash, the intro and the board with its preloads; each screen drawn.
        for (int i = 0; i < 600; ++i) {
            platform::engine().stepFrame(1.f / 60.f);
            platform::engine().drawFrame();
        }
        platform::Image frame;
        ASSERT_TRUE(platform::engine().backend().renderer().readPixels(frame));
        std::ifstream maps("/proc/self/maps");
        std::stringstream text;
        text << maps.rdbuf();
        ASSERT_NE(text.str().find("libSDL2-2.0"), std::string::npos) << "SDL itself is mapped";
        EXPECT_EQ(text.str().find("libSDL2_mixer"), std::string::npos);
        EXPECT_EQ(text.str().find("libSDL2_image"), std::string::npos);
    }
    platform::Engine::destroy();
    platform::logging::setQuiet(false);
}

}  // namespace
