// GUILayer.h: the game screen: board, HUD, score and clock, game events, overlays, the undo budget
// with its refill timer, and the keyboard shortcuts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/draw/Layer.h"
#include "platform/host/HostBridge.h"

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
namespace app {
class IntroScene;
}
namespace views {
class ViewAbstract;
}

namespace screen {

class GUILayer : public platform::LayerColor {
public:
    // A scene with a physics world holding one game screen.
    static std::shared_ptr<platform::Scene> createScene();
    // The game screen, or null when its creation fails.
    static std::shared_ptr<GUILayer> create();
    GUILayer() = default;
    bool init() override;
    std::string className() const override { return "GUILayer"; }
    void onEnter() override;

    // --- control (GUILayer.cpp)
    bool onTouchBegan(platform::Touch* touch, platform::EventTouch* event);
    void enableTouch(bool enable);
    // Acts on a tapped HUD node by its name.
    void dispatcher(const std::string& name);
    // Closes the front-most open view as its close button does (Escape, the browser's Back);
    // false when no view is open.
    bool closeTopView();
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
    int getUndoBudget() const { return undoBudget; }
    int getElapsedSeconds() const { return elapsedSeconds; }
    int getScore() const { return score; }
    int getGamesSinceAd() const { return gamesSinceAd; }
    bool isTouchEnabled() const { return touchListener != nullptr; }
    bool isUndoTimerRunning() const { return undoTimerRunning; }
    int64_t getUndoPeriodStart() const { return undoPeriodStart; }
    board::GameScene* getBoard() const { return board; }
    endgame::EndScene* getEndPanel() const { return endPanel; }
    app::IntroScene* getIntro() const { return intro; }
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
    // Starts or continues a refill period from `start` (wall-clock nanoseconds).
    void runUndoPeriod(int64_t start, const char* logFormat);
    // Credits the whole periods that passed since `start` while the budget is below 3; the start
    // of the period still running.
    int64_t creditElapsedPeriods(int64_t start, int64_t now);
    void setUndoBudget(int budget);
    // No period runs: the stored start goes.
    void forgetUndoPeriod();

    int undoBudget = 0;
    int elapsedSeconds = 0;
    int64_t undoPeriodStart = 0;
    int64_t undoTickTime = 0;
    bool undoTimerRunning = false;
    app::IntroScene* intro = nullptr;
    board::GameScene* board = nullptr;
    endgame::EndScene* endPanel = nullptr;
    int score = 0;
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
