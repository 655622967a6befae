// GameApp.h: the application object: launch, background and foreground, and keys.
#pragma once

#include "platform/harness/Application.h"

namespace app {

class GameApp : public platform::Application {
public:
    // Saves the game in progress.
    ~GameApp() override;
    // Resources and design resolution for the frame, the splash, the stores, then the game 2 s later.
    bool applicationDidFinishLaunching() override;
    // Saves the game in progress, stops drawing and pauses the music.
    void applicationDidEnterBackground() override;
    // Draws again and resumes the music.
    void applicationWillEnterForeground() override;
    // Hands the key to the game screen of the running scene, if it shows one.
    void onKey(const char* keyName, bool ctrl) override;
    // Back follows the game screen's overlay views.
    bool hasOpenView() const override;
    bool closeTopView() override;
};

}  // namespace app
