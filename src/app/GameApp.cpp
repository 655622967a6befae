// GameApp.cpp: the launch sequence and the application hooks.
#include "app/GameApp.h"

#include "app/PresentGame.h"
#include "app/RunningGameScreen.h"
#include "app/ScreenBucket.h"
#include "app/SplashScreen.h"
#include "persistence/DBEngine.h"
#include "persistence/ScoreManager.h"
#include "persistence/Settings.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "screen/GUILayer.h"

namespace app {

bool GameApp::applicationDidFinishLaunching() {
    auto& engine = platform::engine();
    engine.setAnimationInterval(1.0 / 60.0);
    const platform::Size frame = engine.screen().getFrameSize();
    const ScreenBucket bucket = chooseBucket(frame);
    // A bucket without a design size leaves the engine's design resolution untouched.
    if (bucket.design) engine.screen().setDesignResolutionNoBorder(*bucket.design);
    engine.files().setSearchPaths({bucket.folder, "common"});
    engine.files().setArtFolder(chooseArtFolder(frame, bucket));
    engine.screen().setContentScaleFactor(1.0f);
    auto splash = SplashScreen::createScene();
    engine.runWithScene(splash);
    // The callback is scheduled on the splash scene, with 2 seconds' delay, so the splash is what
    // shows while the stores below are opened.
    splash->scheduleOnce(presentGameCB, 2.0f, "presentGame");
    // The settings and the database are set up within this call, ahead of the delayed switch to
    // the game. The database is opened before the score manager sets up its part, so keep that
    // order.
    persistence::Settings::getInstance();
    persistence::DBEngine::open();
    persistence::ScoreManager::getInstance()->setupDatabase();
    return true;
}

GameApp::~GameApp() {
    // Closing the game keeps the clock of the game in progress too.
    if (screen::GUILayer* layer = runningGameScreen()) layer->saveProgress();
}

// Progress is saved first, while the game is still running. During the splash there is no game
// screen, so only the animation and music are stopped.
void GameApp::applicationDidEnterBackground() {
    if (screen::GUILayer* layer = runningGameScreen()) layer->saveProgress();
    platform::engine().stopAnimation();
    platform::engine().audio().pauseBackgroundMusic();
}

void GameApp::applicationWillEnterForeground() {
    platform::engine().startAnimation();
    platform::engine().audio().resumeBackgroundMusic();
}

// A null key name is dropped here, and so is a key pressed when no game screen is running.
void GameApp::onKey(const char* keyName, bool ctrl) {
    if (!keyName) return;
    if (screen::GUILayer* layer = runningGameScreen()) layer->onKey(keyName, ctrl);
}

bool GameApp::hasOpenView() const {
    const screen::GUILayer* layer = runningGameScreen();
    return layer && layer->hasOpenView();
}

// False means nothing was closed, either because no game screen is running or because the layer
// itself reports so.
bool GameApp::closeTopView() {
    screen::GUILayer* layer = runningGameScreen();
    return layer && layer->closeTopView();
}

}  // namespace app
