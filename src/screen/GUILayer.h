// GUILayer.h: the game screen: board, HUD, score and clock, game events, overlays, the undo budget
// with its refill timer, and the keyboard shortcuts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/draw/Layer.h"
#include "platform/draw/Preload.h"
#include "platform/host/HostBridge.h"
#include "rules/UndoBudget.h"
#include "screen/IntroMaker.h"
#include "views/UndoAccount.h"

namespace platform {
class EventListenerTouchOneByOne;
class EventTouch;
class Label;
class Scene;
class Touch;
}  // namespace platform

namespace board {
class GameScene;
}
namespace endgame {
class EndScene;
}
namespace views {
class ViewAbstract;
}

namespace screen {

// The undo view reaches the budget through the account only.
class GUILayer : public platform::LayerColor, private views::UndoAccount {
public:
    // A scene with a physics world holding one game screen, whose new games open with the overlay
    // `makeIntro` makes.
    static std::shared_ptr<platform::Scene> createScene(IntroMaker makeIntro);
    // The game screen, or null when its creation fails.
    static std::shared_ptr<GUILayer> create(IntroMaker makeIntro);
    explicit GUILayer(IntroMaker makeIntro);
    bool init() override;
    std::string className() const override { return "GUILayer"; }

    // --- control (GUILayer.cpp)
    bool onTouchBegan(platform::Touch* touch, platform::EventTouch* event);
    void enableTouch(bool enable);
    // Acts on a tapped HUD node by its name.
    void dispatcher(const std::string& name);
    // Closes the front-most open view as its close button does (Escape, the browser's Back);
    // false when no view is open.
    bool closeTopView();
    bool hasOpenView() const { return openView() != nullptr; }
    void pauseGame();
    void resumeGame();
    void updateScore();
    // The host's "runGame": a new game.
    void runGame(platform::Node* node, const platform::HostBridge::Params& value);

    // --- one game from intro to record (GUILayerGame.cpp)
    void newGame();
    void gameOver();
    void saveScore();
    void showAd();
    void rateGame();
    void updateTimer(float dt);
    void stopTimer();
    // "%02d:%02d:%02d"; hours are not limited to two digits.
    static std::string getTime(int seconds);

    // --- HUD (GUILayerHud.cpp)
    void setup();
    void displayCurrentScore();
    void displayLastScore();
    void displayStars();

    // --- undo budget and its refill period (GUILayerUndo.cpp)
    void undoGame();
    void setUndoTimer();
    void resumeUndoTimer();
    void undoTimer(float dt);
    void stopUndoTimer();
    void initUndoTimerLabel();
    void crossFadeUndoPanel(float dt);

    // --- keyboard (GUILayerKeys.cpp): same modality as touches
    void onKey(const std::string& keyName, bool ctrl);

    // --- state, for tests and the automation surface
    int getUndoBudget() const { return undo.get(); }
    int getElapsedSeconds() const { return elapsedSeconds; }
    // The running game's score, as its model counts it; 0 while no board is shown.
    int getScore() const;
    int getGamesSinceAd() const { return gamesSinceAd; }
    bool isTouchEnabled() const { return touchListener != nullptr; }
    bool isUndoTimerRunning() const { return undo.periodRunning(); }
    int64_t getUndoPeriodStart() const { return undo.periodStart(); }
    int getOutstandingRewardRequests() const { return undo.outstandingRequests(); }
    // Everything the end of a game needs is loaded.
    bool isPreloaded() const { return preloaded.done(); }
    board::GameScene* getBoard() const { return board; }
    endgame::EndScene* getEndPanel() const { return endPanel; }
    platform::Node* getIntro() const { return intro; }
    platform::Label* getUndoLabel() const { return undoLabel; }
    platform::Label* getScoreLabel() const { return scoreLabel; }
    platform::Label* getCurrentScoreLabel() const { return currentScoreLabel; }
    platform::Label* getCurrentTimeLabel() const { return currentTimeLabel; }
    platform::Label* getLastScoreLabel() const { return lastScoreLabel; }
    platform::Label* getLastSeparatorLabel() const { return lastSeparatorLabel; }
    platform::Label* getLastTimeLabel() const { return lastTimeLabel; }
    platform::Label* getStarsLabel() const { return starsLabel; }
    platform::Label* getCrownsLabel() const { return crownsLabel; }
    platform::Label* getUndoTimerLabel() const { return undoTimerLabel; }
    platform::LayerColor* getUndoTimerPanel() const { return undoTimerPanel; }

private:
    void registerListeners();
    // Queues what the end panel shows and plays, and the next game's music, and loads it over the
    // next frames.
    void startPreload();
    // The front-most open overlay view, or null.
    views::ViewAbstract* openView() const;
    // How an overlay view sits over the game: a pausing view stops the clock and the board and
    // takes the touches until it closes; the other lets the game go on under it.
    enum class ViewMode { Pausing, OverRunningGame };
    // Adds a made view at z-order 120 in that mode, or logs that it could not be made and changes
    // nothing; false then.
    bool presentView(const std::shared_ptr<views::ViewAbstract>& view, const char* what, ViewMode mode);
    // Stops the running intro and its pending call-back.
    void dropIntro();
    // The intro's last step: the board of the new game.
    void presentBoard();
    // Shows the budget on the undo button ("+" when empty).
    void showUndoBudget();
    // Stores, shows and times what changed in the budget since `before`; a new period start is
    // logged with `startLog`.
    void applyUndo(const rules::UndoBudget::State& before, const char* startLog);
    // The stored budget; a negative one is logged and read as 0.
    void loadUndoBudget();
    // Stores the running period's start, shows its panel and starts its timers.
    void runUndoPeriod(const char* logFormat);
    // No period runs: the stored start goes.
    void forgetUndoPeriod();
    // The refill panel never shows over the end panel.
    void showUndoPanelUnlessCovered();
    // The undo view, with the late-reward answer registered behind its own.
    void openUndoView();
    // Answers rewards that arrive while no undo view is registered.
    void placeRewardFallback();

    // views::UndoAccount
    int undoBudgetLeft() const override { return undo.get(); }
    std::string timeToNextUndo() const override;
    bool requestReward() override;
    bool rewardHanded() override;

    // What the end of a game shows and plays, loaded during the first intro and kept.
    platform::Preload preloaded;
    std::shared_ptr<platform::Node> keptIntro;
    rules::UndoBudget undo;
    int elapsedSeconds = 0;
    IntroMaker makeIntro;
    platform::Node* intro = nullptr;
    board::GameScene* board = nullptr;
    endgame::EndScene* endPanel = nullptr;
    int gamesSinceAd = 0;
    platform::Label* undoLabel = nullptr;
    platform::Label* scoreLabel = nullptr;
    platform::Label* currentSeparatorLabel = nullptr;
    platform::Label* currentScoreLabel = nullptr;
    platform::Label* currentTimeLabel = nullptr;
    platform::Label* lastSeparatorLabel = nullptr;
    platform::Label* lastScoreLabel = nullptr;
    platform::Label* lastTimeLabel = nullptr;
    platform::Label* starsLabel = nullptr;
    platform::Label* crownsLabel = nullptr;
    platform::Label* undoTimerLabel = nullptr;
    platform::LayerColor* undoTimerPanel = nullptr;
    // Shared with the dispatcher, so that removing it never leaves the dispatcher touching a freed listener.
    std::shared_ptr<platform::EventListenerTouchOneByOne> touchListener;
};

}  // namespace screen
