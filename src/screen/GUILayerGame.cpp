// GUILayerGame.cpp: one game on the game screen: the intro, the board, the clock, the end and
// its record, and the advertisement cadence.
#include <cstdio>

#include "board/GameScene.h"
#include "endgame/EndScene.h"
#include "names/SoundFiles.h"
#include "persistence/ScoreManager.h"
#include "persistence/Settings.h"
#include "platform/core/Actions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/host/HostParams.h"
#include "screen/GUILayer.h"

namespace screen {

namespace {
constexpr int kIntroZOrder = 100;
constexpr int kEndPanelZOrder = 2;
constexpr int kMaxScore = 100;
// A game reaching this score is always recorded.
constexpr int kRecordScore = 80;
const char* const kClockKey = "updateTimer";
const char* const kPreloadKey = "preload";
}  // namespace

void GUILayer::newGame() {
    // A host's "runGame" may arrive under a help or settings view: it keeps the touches until it closes.
    if (!touchListener && !openView()) enableTouch(true);
    const int adThreshold = persistence::Settings::getInstance()->getReduceAds() ? 6 : 2;
    stopTimer();
    elapsedSeconds = 0;
    score = 0;
    updateScore();
    dropIntro();
    if (board) {
        board->removeFromParent(true);
        board = nullptr;
    }
    if (endPanel) {
        endPanel->removeFromParent(true);
        endPanel = nullptr;
        showUndoPanelUnlessCovered();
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
        addChild(overlay, kIntroZOrder);
    } else {
        platform::log("GUILayer: the intro overlay could not be created; showing the board at once");
        presentBoard();
    }
    platform::engine().audio().playBackgroundMusic(names::sound::kGameMusic, true);
    schedule([this](float dt) { updateTimer(dt); }, 1.0f, kClockKey);
    if (gamesSinceAd > adThreshold) {
        gamesSinceAd = 0;
        showAd();
    } else {
        rateGame();
        ++gamesSinceAd;
    }
}

void GUILayer::startPreload() {
    endgame::EndScene::preload(preloaded);
    // The next game's music starts from the end panel's button.
    preloaded.music(names::sound::kGameMusic);
    // A file a frame: the first intro lasts far longer than the list.
    schedule(
        [this](float) {
            if (!preloaded.step()) unschedule(kPreloadKey);
        },
        0.f, kPreloadKey);
}

void GUILayer::dropIntro() {
    if (!intro) return;
    // Kept off the tree, so that its picture stays loaded for the next game's intro.
    keptIntro = intro->shared_from_this();
    // Removing with cleanup stops its sequence, so its call-back never runs on a removed overlay.
    intro->removeFromParent(true);
    intro = nullptr;
}

void GUILayer::presentBoard() {
    dropIntro();
    auto fresh = board::GameScene::create();
    if (!fresh) {
        platform::log("GUILayer: the board could not be created");
        return;
    }
    board = fresh.get();
    fresh->setCascadeOpacityEnabled(true);
    fresh->setOpacity(0);
    addChild(fresh);
    fresh->runAction(platform::FadeIn::create(0.75f));
}

void GUILayer::gameOver() {
    enableTouch(false);
    if (score < kMaxScore) ++score;
    stopTimer();
    saveScore();
    auto panel = endgame::EndScene::createWithParams(score);
    if (!panel) {
        platform::log("GUILayer: the end panel for score %d could not be created; starting the next game", score);
        newGame();
        return;
    }
    endPanel = panel.get();
    panel->setCascadeOpacityEnabled(true);
    panel->setOpacity(0);
    panel->runAction(platform::FadeIn::create(0.5f));
    addChild(panel, kEndPanelZOrder);
    showUndoPanelUnlessCovered();
}

void GUILayer::saveScore() {
    // The last result is read where it is changed, in one write transaction.
    persistence::ScoreManager::getInstance()->recordResult(
        score, getTime(elapsedSeconds),
        [](int finished, std::optional<int> last) { return !last || finished > *last || finished >= kRecordScore; });
    displayLastScore();
}

void GUILayer::showAd() {
    platform::engine().host().sendMessageWithParams("showAdDefaultZone", {{"isRewardAd", false}});
}

void GUILayer::rateGame() {
    platform::engine().host().sendMessageWithParams("sendSignificantEvent", {{"donothing", true}});
}

void GUILayer::updateTimer(float dt) {
    elapsedSeconds = static_cast<int>(static_cast<float>(elapsedSeconds) + dt);
    displayCurrentScore();
}

void GUILayer::stopTimer() {
    unschedule(kClockKey);
}

std::string GUILayer::getTime(int seconds) {
    const int hours = seconds / 3600;
    const int minutes = seconds / 60 - hours * 60;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, seconds % 60);
    return text;
}

}  // namespace screen
