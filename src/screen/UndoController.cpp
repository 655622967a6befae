// UndoController.cpp: the rules are UndoBudget's; this file stores, shows and times what they
// decide.
#include "screen/UndoController.h"

#include "board/GameScene.h"
#include "names/EventNames.h"
#include "names/FontFiles.h"
#include "persistence/Settings.h"
#include "platform/core/Actions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/draw/Label.h"
#include "screen/GUILayer.h"
#include "screen/UndoStartText.h"
#include "screen/ViewTable.h"
#include "skins/FixedColours.h"

namespace screen {

using rules::UndoBudget;

namespace {
constexpr int kUndoPanelZ = 6;
// One line of text between the "CURRENT:" row and the board's lowest dots, which leave 22 units
// at the smallest reference frame.
constexpr float kUndoPanelHeight = 20;
constexpr float kUndoPanelAboveRows = 10;
const char* const kTickKey = "undoTimer";
const char* const kCrossFadeKey = "crossFadeUndoPanel";
const char* const kSetupLog = "undoStart on setup %lld";
const char* const kResumeLog = "undoStart on resume %lld";
const char* const kRewardMessage = "rewardWasHanded";
// Credits a reward that arrives after the undo view has closed: the player has watched the advertisement.
const char* const kFallbackGroup = "UndoRewardFallback";
}  // namespace

UndoController::UndoController(GUILayer& screen)
    : screen(screen), undo([] { return platform::engine().wallClockNanos(); }) {}

void UndoController::undoOrOffer() {
    if (undo.get() > 0) {
        undoGame();
    } else {
        openUndoView();
    }
}

void UndoController::undoGame() {
    board::GameScene* const board = screen.getBoard();
    if (!board || !board->getCurrentDot() || screen.getScore() <= 0) return;
    const UndoBudget::State before = undo.state();
    if (!undo.spend()) return;
    applyUndo(before, kSetupLog);
    // Taking back the only visit starts a new game, which replaces this board while it returns.
    const auto keepBoard = board->shared_from_this();
    board->undoLast([this] { screen.updateScore(); });
}

void UndoController::reloadUndoBudget() {
    const UndoBudget::State before = undo.state();
    loadUndoBudget();
    applyUndo(before, nullptr);
}

void UndoController::loadUndoBudget() {
    const int stored = persistence::Settings::getInstance()->getUndo();
    if (!undo.load(stored)) {
        platform::log("undo: stored budget %d is negative; read as 0", stored);
    }
}

void UndoController::applyUndo(const UndoBudget::State& before, const char* startLog) {
    const UndoBudget::State now = undo.state();
    if (now.budget != before.budget) persistence::Settings::getInstance()->setUndo(now.budget);
    showUndoBudget();
    if (now.periodStart == before.periodStart) return;
    if (now.periodStart) {
        runUndoPeriod(startLog ? startLog : kSetupLog);
    } else {
        stopUndoTimer();
        forgetUndoPeriod();
    }
}

void UndoController::setUndoTimer() {
    const UndoBudget::State before = undo.state();
    undo.startPeriod();
    applyUndo(before, kSetupLog);
}

void UndoController::resumeUndoTimer() {
    const std::string stored = persistence::Settings::getInstance()->getUndoTimer();
    const UndoBudget::State before = undo.state();
    const char* startLog = kSetupLog;
    switch (undo.resumePeriod(readStoredStart(stored))) {
        case UndoBudget::Resume::NotNeeded:
        case UndoBudget::Resume::Fresh: break;
        case UndoBudget::Resume::Continued: startLog = kResumeLog; break;
        case UndoBudget::Resume::FreshUnparsable:
            platform::log(
                "undoTimer: stored period start \"%s\" is not a UTC time \"%%Y-%%m-%%d %%H:%%M:%%S\"; "
                "starting a fresh period",
                stored.c_str());
            break;
        case UndoBudget::Resume::FreshOutOfRange:
            platform::log("undoTimer: stored period start \"%s\" is out of range; starting a fresh period",
                          stored.c_str());
            break;
        case UndoBudget::Resume::FreshInFuture:
            platform::log("undoTimer: stored period start \"%s\" lies in the future; starting a fresh period",
                          stored.c_str());
            break;
    }
    applyUndo(before, startLog);
    // A stored start that no period continues must not be read again at the next launch.
    if (!undo.periodRunning() && !stored.empty()) forgetUndoPeriod();
}

void UndoController::runUndoPeriod(const char* logFormat) {
    initUndoTimerLabel();
    const int64_t start = undo.periodStart();
    auto* settings = persistence::Settings::getInstance();
    settings->setUndoTimer(formatStart(start));
    // The period must survive the app being closed right away.
    settings->flush();
    platform::log(logFormat, static_cast<long long>(start));
    // Scheduled on the game screen, so that pausing the game pauses them too.
    screen.schedule([this](float dt) { undoTimer(dt); }, 1.0f, kTickKey);
    screen.schedule([this](float dt) { crossFadeUndoPanel(dt); }, 25.0f, kCrossFadeKey);
}

void UndoController::undoTimer(float) {
    const UndoBudget::State before = undo.state();
    const UndoBudget::Tick tick = undo.tick();
    if (tick == UndoBudget::Tick::Restarted) {
        platform::log("undoTimer: the wall clock went back before the period's start; starting a fresh period");
    }
    applyUndo(before, kSetupLog);
    if (tick == UndoBudget::Tick::Refilled) platform::engine().events().dispatchCustomEvent(names::event::kUpdateUndo);
    // The finished period's countdown is not written after its panel is gone.
    if (undoTimerLabel && undo.periodRunning()) undoTimerLabel->setString(GUILayer::getTime(undo.secondsLeft()));
}

std::string UndoController::timeToNextUndo() const {
    const int left = undo.secondsLeft();
    return left >= 1 ? GUILayer::getTime(left) : std::string();
}

bool UndoController::requestReward() {
    if (undo.requestReward()) return true;
    platform::log("showAdReward: %d undo(s) and %d reward(s) asked for fill the budget of %d; nothing asked for",
                  undo.get(), undo.outstandingRequests(), UndoBudget::kFull);
    return false;
}

bool UndoController::rewardHanded() {
    const UndoBudget::State before = undo.state();
    if (!undo.creditReward()) {
        platform::log("rewardWasHanded: no rewarded advertisement was asked for; no undo credited");
        return false;
    }
    applyUndo(before, kSetupLog);
    return true;
}

void UndoController::openUndoView() {
    if (!screen.openRow(rowNamed("undo"))) return;
    placeRewardFallback();
}

void UndoController::placeRewardFallback() {
    // Only the first matching registration answers: behind the view's own, this one answers only
    // while no undo view is registered.
    auto& host = platform::engine().host();
    host.removeSelectorsInGroup(kFallbackGroup);
    host.addSelector(
        kFallbackGroup, kRewardMessage,
        [this](platform::Node*, const platform::HostBridge::Params&) {
            if (rewardHanded()) platform::engine().events().dispatchCustomEvent(names::event::kUpdateUndo);
        },
        &screen);
}

void UndoController::showUndoBudget() {
    screen.getHud().showUndoBudget(undo.get());
}

void UndoController::forgetUndoPeriod() {
    auto* settings = persistence::Settings::getInstance();
    settings->setUndoTimer("");
    settings->flush();
}

void UndoController::stopUndoTimer() {
    undo.stopPeriod();
    screen.unschedule(kTickKey);
    screen.unschedule(kCrossFadeKey);
    if (undoTimerPanel) undoTimerPanel->removeFromParent(true);
    undoTimerPanel = nullptr;
    undoTimerLabel = nullptr;
}

void UndoController::initUndoTimerLabel() {
    if (undoTimerPanel) return;
    const platform::Size visible = platform::engine().getVisibleSize();
    const platform::Vec2 origin = platform::engine().getVisibleOrigin();
    // Centred just above the "CURRENT:" row, which adds the origin's y twice.
    auto panel = platform::LayerColor::create(skins::fixed::opaque(skins::fixed::kBackground), visible.width * 0.5f,
                                              kUndoPanelHeight);
    panel->setAnchorPoint({0, 0});
    panel->setPosition(origin.x + visible.width * 0.25f, 2 * origin.y + 60 + kUndoPanelAboveRows);
    panel->setCascadeOpacityEnabled(true);
    panel->setOpacity(0);
    const float half = panel->getContentSize().width * 0.5f;
    const float middle = kUndoPanelHeight * 0.5f;
    auto caption = platform::Label::createWithBMFont(names::font::kText, "NEXT UNDO:", platform::TextHAlignment::RIGHT);
    caption->setScale(0.4f);
    caption->setPosition(half - 34, middle);
    panel->addChild(caption);
    auto countdown = platform::Label::createWithBMFont(names::font::kText, "", platform::TextHAlignment::RIGHT);
    countdown->setScale(0.48f);
    countdown->setPosition(half + 35, middle);
    undoTimerLabel = countdown.get();
    panel->addChild(countdown);
    undoTimerPanel = panel.get();
    screen.addChild(panel, kUndoPanelZ);
    showUndoPanelUnlessCovered();
}

void UndoController::showUndoPanelUnlessCovered() {
    if (undoTimerPanel) undoTimerPanel->setVisible(screen.getEndPanel() == nullptr);
}

void UndoController::crossFadeUndoPanel(float) {
    if (!undoTimerPanel) return;
    std::vector<std::shared_ptr<platform::Action>> steps;
    for (int i = 0; i < 3; ++i) {
        steps.push_back(platform::FadeIn::create(1.0f));
        steps.push_back(platform::FadeOut::create(1.5f));
    }
    undoTimerPanel->runAction(platform::Sequence::create(std::move(steps)));
}

}  // namespace screen
