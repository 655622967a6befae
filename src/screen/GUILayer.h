// GUILayer.h: the game screen. It routes touches and keys through the table of views, opens the
// views, pauses and resumes the game, and answers the game's events; the HUD, the game cycle and
// the undo controller do the rest, and the operations below hand over to them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/draw/Layer.h"
#include "platform/host/HostBridge.h"
#include "screen/GameCycle.h"
#include "screen/Hud.h"
#include "screen/IntroMaker.h"
#include "screen/UndoController.h"

namespace platform {
class EventListenerTouchOneByOne;
class EventTouch;
class Label;
class Scene;
class Touch;
}  // namespace platform

namespace views {
class UndoAccount;
class ViewAbstract;
}  // namespace views

namespace screen {

struct ViewRow;

class GUILayer : public platform::LayerColor {
public:
    // A scene with a physics world holding one game screen, whose new games open with the overlay
    // `makeIntro` makes.
    static std::shared_ptr<platform::Scene> createScene(IntroMaker makeIntro);
    // The game screen, or null when its creation fails.
    static std::shared_ptr<GUILayer> create(IntroMaker makeIntro);
    explicit GUILayer(IntroMaker makeIntro);
    bool init() override;
    std::string className() const override { return "GUILayer"; }

    // --- control
    bool onTouchBegan(platform::Touch* touch, platform::EventTouch* event);
    void enableTouch(bool enable);
    // Acts on a tapped HUD node by its name, as its row in the table of views says.
    void dispatcher(const std::string& name);
    // Opens a row of the table of views: its view over the game, or its act; false when its view
    // could not be made (logged; the game goes on).
    bool openRow(const ViewRow& row);
    // Closes the front-most open view as its close button does (Escape, the browser's Back);
    // false when no view is open.
    bool closeTopView();
    bool hasOpenView() const { return openView() != nullptr; }
    void pauseGame();
    void resumeGame();
    void updateScore();
    // The host's "runGame": a new game.
    void runGame(platform::Node* node, const platform::HostBridge::Params& value);
    // Keys, with the same modality as touches.
    void onKey(const std::string& keyName, bool ctrl);

    // --- one game from intro to record (GameCycle)
    void newGame() { cycle.newGame(); }
    void gameOver() { cycle.gameOver(); }
    void saveProgress() { cycle.saveProgress(); }
    void saveScore() { cycle.saveScore(); }
    void showAd() { cycle.showAd(); }
    void rateGame() { cycle.rateGame(); }
    void updateTimer(float dt) { cycle.updateTimer(dt); }
    void stopTimer() { cycle.stopTimer(); }
    // "%02d:%02d:%02d"; hours are not limited to two digits.
    static std::string getTime(int seconds);

    // --- HUD (Hud)
    void setup();
    void displayCurrentScore() { hud.displayCurrentScore(getScore(), getElapsedSeconds()); }
    void displayLastScore() { hud.displayLastScore(); }
    void displayStars() { hud.displayStars(); }

    // --- undo budget and its refill period (UndoController)
    void undoGame() { undo.undoGame(); }
    // The undo button: an undo while the budget lasts, the undo view once it is empty.
    void undoOrOffer() { undo.undoOrOffer(); }
    void setUndoTimer() { undo.setUndoTimer(); }
    void resumeUndoTimer() { undo.resumeUndoTimer(); }
    void undoTimer(float dt) { undo.undoTimer(dt); }
    void stopUndoTimer() { undo.stopUndoTimer(); }
    void initUndoTimerLabel() { undo.initUndoTimerLabel(); }
    void crossFadeUndoPanel(float dt) { undo.crossFadeUndoPanel(dt); }
    views::UndoAccount& undoAccount() { return undo; }

    // --- the parts, and state for tests and the automation surface
    Hud& getHud() { return hud; }
    UndoController& getUndoController() { return undo; }
    // The running game's score, as its model counts it; 0 while no board is shown.
    int getScore() const;
    int getUndoBudget() const { return undo.budget().get(); }
    int getElapsedSeconds() const { return cycle.getElapsedSeconds(); }
    int getGamesSinceAd() const { return cycle.getGamesSinceAd(); }
    bool isTouchEnabled() const { return touchListener != nullptr; }
    bool isUndoTimerRunning() const { return undo.budget().periodRunning(); }
    int64_t getUndoPeriodStart() const { return undo.budget().periodStart(); }
    int getOutstandingRewardRequests() const { return undo.budget().outstandingRequests(); }
    // Everything the end of a game needs is loaded.
    bool isPreloaded() const { return cycle.isPreloaded(); }
    board::GameScene* getBoard() const { return cycle.getBoard(); }
    endgame::EndScene* getEndPanel() const { return cycle.getEndPanel(); }
    platform::Node* getIntro() const { return cycle.getIntro(); }
    platform::Label* getUndoLabel() const { return hud.getUndoLabel(); }
    platform::Label* getScoreLabel() const { return hud.getScoreLabel(); }
    platform::Label* getCurrentScoreLabel() const { return hud.getCurrentScoreLabel(); }
    platform::Label* getCurrentTimeLabel() const { return hud.getCurrentTimeLabel(); }
    platform::Label* getLastScoreLabel() const { return hud.getLastScoreLabel(); }
    platform::Label* getLastSeparatorLabel() const { return hud.getLastSeparatorLabel(); }
    platform::Label* getLastTimeLabel() const { return hud.getLastTimeLabel(); }
    platform::Label* getStarsLabel() const { return hud.getStarsLabel(); }
    platform::Label* getCrownsLabel() const { return hud.getCrownsLabel(); }
    platform::Label* getUndoTimerLabel() const { return undo.getUndoTimerLabel(); }
    platform::LayerColor* getUndoTimerPanel() const { return undo.getUndoTimerPanel(); }

private:
    void registerListeners();
    // The front-most open overlay view, or null.
    views::ViewAbstract* openView() const;
    // Adds a made view at z-order 120, pausing the game under it or not, or logs that it could not
    // be made and changes nothing; false then.
    bool presentView(const std::shared_ptr<views::ViewAbstract>& view, const char* what, bool pauses);

    Hud hud;
    UndoController undo;
    GameCycle cycle;
    // Shared with the dispatcher, so that removing it never leaves the dispatcher touching a freed listener.
    std::shared_ptr<platform::EventListenerTouchOneByOne> touchListener;
};

}  // namespace screen
