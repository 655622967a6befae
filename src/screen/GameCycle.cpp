// GameCycle.cpp: the game screen's games, one after the other.
#include "screen/GameCycle.h"

#include "board/GameScene.h"
#include "endgame/EndScene.h"
#include "names/SoundFiles.h"
#include "persistence/ScoreManager.h"
#include "persistence/Settings.h"
#include "platform/audio/Audio.h"
#include "platform/core/Actions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/host/HostParams.h"
#include "rules/Awards.h"
#include "rules/MoveCode.h"
#include "screen/GUILayer.h"
#include "screen/Hud.h"
#include "screen/UndoController.h"

namespace screen {

namespace {
constexpr int kIntroZOrder = 100;
constexpr int kEndPanelZOrder = 2;
const char* const kClockKey = "updateTimer";
const char* const kPreloadKey = "preload";
const char* const kEndedGameSaveKey = "saveEndedGame";
constexpr float kEndedGameSaveDelay = 0.5f;
}  // namespace

GameCycle::GameCycle(GUILayer& screen, IntroMaker makeIntro) : screen(screen), makeIntro(std::move(makeIntro)) {}

void GameCycle::newGame() {
    if (!launched) {
        launched = true;
        resumed = persistence::loadSavedGame();
    } else {
        resumed.reset();  // a new game asked for before the resumed board was shown
    }
    // A host's "runGame" may arrive under a help or settings view: it keeps the touches until it closes.
    if (!screen.isTouchEnabled() && !screen.hasOpenView()) screen.enableTouch(true);
    const int adThreshold = persistence::Settings::getInstance()->getReduceAds() ? 6 : 2;
    stopTimer();
    elapsedSeconds = 0;
    dropIntro();
    if (board) {
        board->removeFromParent(true);
        board = nullptr;
    }
    screen.updateScore();
    if (endPanel) {
        endPanel->removeFromParent(true);
        endPanel = nullptr;
        screen.getUndoController().showUndoPanelUnlessCovered();
    }
    if (auto overlay = makeIntro ? makeIntro() : nullptr) {
        intro = overlay.get();
        overlay->setCascadeOpacityEnabled(true);
        overlay->setOpacity(0);
        overlay->setLocalZOrder(kIntroZOrder);
        overlay->runAction(platform::Sequence::create({
            platform::FadeIn::create(0.75f),
            platform::FadeOut::create(0.75f),
            platform::CallFunc::create([this] { presentBoard(); }),
        }));
        screen.addChild(overlay, kIntroZOrder);
    } else {
        platform::log("GUILayer: the intro overlay could not be created; showing the board at once");
        presentBoard();
    }
    platform::engine().audio().playBackgroundMusic(names::sound::kGameMusic, true);
    // Scheduled on the game screen, so that pausing the game stops the clock.
    screen.schedule([this](float dt) { updateTimer(dt); }, 1.0f, kClockKey);
    if (gamesSinceAd > adThreshold) {
        gamesSinceAd = 0;
        showAd();
    } else {
        rateGame();
        ++gamesSinceAd;
    }
}

void GameCycle::startPreload() {
    endgame::EndScene::preload(preloaded);
    // The next game's music starts from the end panel's button.
    preloaded.music(names::sound::kGameMusic);
    // A file a frame: the first intro lasts far longer than the list.
    screen.schedule(
        [this](float) {
            if (!preloaded.step()) screen.unschedule(kPreloadKey);
        },
        0.f, kPreloadKey);
}

void GameCycle::dropIntro() {
    if (!intro) return;
    // Kept off the tree, so that its picture stays loaded for the next game's intro.
    keptIntro = intro->shared_from_this();
    // Removing with cleanup stops its sequence, so its call-back never runs on a removed overlay.
    intro->removeFromParent(true);
    intro = nullptr;
}

void GameCycle::presentBoard() {
    dropIntro();
    auto fresh = board::GameScene::create();
    if (!fresh) {
        platform::log("GUILayer: the board could not be created");
        return;
    }
    board = fresh.get();
    fresh->setCascadeOpacityEnabled(true);
    fresh->setOpacity(0);
    screen.addChild(fresh);
    fresh->runAction(platform::FadeIn::create(0.75f));
    if (resumed) {
        // Played back on the scene, where the board's hit areas answer as they do for taps.
        if (!fresh->restore(*resumed)) platform::log("saved game: resumed only as far as its moves could be played");
        elapsedSeconds = resumed->seconds;
        resumed.reset();
        screen.updateScore();
        screen.getHud().displayCurrentScore(screen.getScore(), elapsedSeconds);
    }
}

void GameCycle::gameOver() {
    const int score = screen.getScore();
    screen.enableTouch(false);
    stopTimer();
    saveScore();
    // The last tap writes the result to the score log alone; the ended game leaves the saved one
    // once the end panel is up.
    screen.scheduleOnce([this](float) { saveProgress(); }, kEndedGameSaveDelay, kEndedGameSaveKey);
    auto panel = endgame::EndScene::createWithParams(score);
    if (!panel) {
        platform::log("GUILayer: the end panel for score %d could not be created; starting the next game", score);
        newGame();
        return;
    }
    endPanel = panel.get();
    if (board) panel->setShareMoves(rules::encodeMoves(board->getGame().moves()));
    panel->setCascadeOpacityEnabled(true);
    panel->setOpacity(0);
    panel->runAction(platform::FadeIn::create(0.5f));
    screen.addChild(panel, kEndPanelZOrder);
    screen.getUndoController().showUndoPanelUnlessCovered();
}

void GameCycle::saveScore() {
    // The last result is read where it is changed, in one write transaction.
    persistence::ScoreManager::getInstance()->recordResult(
        screen.getScore(), GUILayer::getTime(elapsedSeconds), rules::isRecorded,
        board ? board->saved(elapsedSeconds) : persistence::SavedGame{});
    screen.getHud().displayLastScore();
}

void GameCycle::showAd() {
    platform::engine().host().sendMessageWithParams("showAdDefaultZone", {{"isRewardAd", false}});
}

void GameCycle::rateGame() {
    platform::engine().host().sendMessageWithParams("sendSignificantEvent", {{"donothing", true}});
}

void GameCycle::updateTimer(float dt) {
    elapsedSeconds = static_cast<int>(static_cast<float>(elapsedSeconds) + dt);
    screen.getHud().displayCurrentScore(screen.getScore(), elapsedSeconds);
}

void GameCycle::saveProgress() {
    // The saved game stays as it was until the resumed board is shown.
    if (resumed) return;
    const rules::Game* game = board ? &board->getGame() : nullptr;
    if (!game || !game->started() || game->ended()) {
        persistence::clearSavedGame();
        return;
    }
    persistence::saveGame(board->saved(elapsedSeconds));
}

void GameCycle::stopTimer() {
    screen.unschedule(kClockKey);
}

}  // namespace screen
