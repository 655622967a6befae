// GUILayerUndo.cpp: spending the undo budget, and the wall-clock refill period that tops it up
// again, with its "NEXT UNDO:" panel.
#include "board/GameScene.h"
#include "persistence/Settings.h"
#include "platform/core/Actions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/draw/Label.h"
#include "screen/GUILayer.h"
#include "screen/UndoRefill.h"

namespace screen {

namespace {
// The refill period runs while the budget is below this.
constexpr int kFullBudget = 3;
// Drawn on the same layer as the end panel at 2 and the intro at 100, so the countdown panel lies
// over the first and under the second.
constexpr int kUndoPanelZ = 6;
const char* const kFont = "News-Gothic-MT-original-export.fnt";
const char* const kTickKey = "undoTimer";
const char* const kCrossFadeKey = "crossFadeUndoPanel";
// Both formats go to runUndoPeriod, which passes one long long, so each must keep exactly one
// %lld.
const char* const kSetupLog = "undoStart on setup %lld";
const char* const kResumeLog = "undoStart on resume %lld";
}  // namespace

// Budget and score are charged before the board steps back. If undoLast starts a new game, newGame
// sets the score to 0, and a decrement after that would leave it at -1.
void GUILayer::undoGame() {
    if (!board || !board->getCurrentDot() || undoBudget <= 0 || score <= 0) return;
    setUndoBudget(undoBudget - 1);
    --score;
    updateScore();
    // Taking back the only visit starts a new game, which replaces this board while it returns.
    const auto keepBoard = board->shared_from_this();
    board->undoLast();
    // Going from 3 to 2 starts a period; going on from 2 to 1 finds it running and leaves its
    // start alone.
    if (undoBudget < kFullBudget) setUndoTimer();
}

// Keeps the field, the stored setting and the shown number in step. It does not clamp, so callers
// keep the range.
void GUILayer::setUndoBudget(int budget) {
    undoBudget = budget;
    persistence::Settings::getInstance()->setUndo(budget);
    showUndoBudget();
}

// Starts a fresh period from now. A running one is kept, otherwise every further undo would push
// the refill back.
void GUILayer::setUndoTimer() {
    if (undoTimerRunning) return;
    runUndoPeriod(platform::engine().wallClockNanos(), kSetupLog);
}

// Continues from the stored start of the period. An unreadable or future start falls back to a
// fresh period, while an empty one does so without a log line.
void GUILayer::resumeUndoTimer() {
    auto* settings = persistence::Settings::getInstance();
    const std::string stored = settings->getUndoTimer();
    if (undoBudget >= kFullBudget) {
        if (!stored.empty()) forgetUndoPeriod();
        return;
    }
    const auto start = UndoRefill::parseStart(stored);
    const int64_t now = platform::engine().wallClockNanos();
    if (!start) {
        if (!stored.empty()) {
            platform::log(
                "undoTimer: stored period start \"%s\" is not a UTC time \"%%Y-%%m-%%d %%H:%%M:%%S\"; "
                "starting a fresh period",
                stored.c_str());
        }
        setUndoTimer();
        return;
    }
    // Such a start, as after the clock was set back, would stretch the wait beyond one period.
    if (*start > now) {
        platform::log("undoTimer: stored period start \"%s\" lies in the future; starting a fresh period",
                      stored.c_str());
        setUndoTimer();
        return;
    }
    // The time the app was closed counts: every whole period of it is one undo.
    const int64_t current = creditElapsedPeriods(*start, now);
    if (undoBudget < kFullBudget) {
        runUndoPeriod(current, kResumeLog);
    } else {
        forgetUndoPeriod();
    }
}

// Trades whole periods for undos until the budget is full and returns the start of the period
// still under way. With budget 0 and a start 1.5 periods ago, one undo is credited and the
// returned start lies half a period back, so that half is not lost.
int64_t GUILayer::creditElapsedPeriods(int64_t start, int64_t now) {
    const int before = undoBudget;
    int budget = undoBudget;
    while (budget < kFullBudget && UndoRefill::remainingSeconds(start, now) < 1) {
        ++budget;
        start += UndoRefill::kPeriodNanos;
    }
    // Written once after the loop, and only on a change, instead of once per credited undo.
    if (budget != before) setUndoBudget(budget);
    return start;
}

// The start may lie in the past, when part of the period has already gone by. The label has to
// exist before the tick is scheduled, because undoTimer writes to it without a check.
void GUILayer::runUndoPeriod(int64_t start, const char* logFormat) {
    initUndoTimerLabel();
    undoPeriodStart = start;
    auto* settings = persistence::Settings::getInstance();
    // The start is stored rather than the time left, so the time the app is closed can be counted
    // on resume.
    settings->setUndoTimer(UndoRefill::formatStart(start));
    // The period must survive the app being closed right away.
    settings->flush();
    platform::log(logFormat, static_cast<long long>(start));
    undoTimerRunning = true;
    schedule([this](float dt) { undoTimer(dt); }, 1.0f, kTickKey);
    schedule([this](float dt) { crossFadeUndoPanel(dt); }, 25.0f, kCrossFadeKey);
}

// Works out the remaining time from the wall clock at each tick instead of adding up dt, so late
// or missed ticks cause no drift.
void GUILayer::undoTimer(float) {
    undoTickTime = platform::engine().wallClockNanos();
    const int remaining = UndoRefill::remainingSeconds(undoPeriodStart, undoTickTime);
    if (remaining >= 1) {
        undoTimerLabel->setString(getTime(remaining));
        return;
    }
    // Counted from the old start, not from now, so a tick that comes late carries its delay into
    // the next period.
    const int64_t nextStart = undoPeriodStart + UndoRefill::kPeriodNanos;
    stopUndoTimer();
    if (undoBudget <= kFullBudget) setUndoBudget(undoBudget + 1);
    // A stalled frame loop (the app in the background) may have let further periods pass.
    const int64_t current = creditElapsedPeriods(nextStart, undoTickTime);
    platform::engine().events().dispatchCustomEvent("updateUndo");
    if (undoBudget < kFullBudget) {
        runUndoPeriod(current, kSetupLog);
    } else {
        forgetUndoPeriod();
    }
}

// An empty stored start stands for no period; resumeUndoTimer reads it that way.
void GUILayer::forgetUndoPeriod() {
    auto* settings = persistence::Settings::getInstance();
    settings->setUndoTimer("");
    settings->flush();
}

// Leaves the stored start alone: undoTimer afterwards either overwrites it through runUndoPeriod
// or erases it. Clearing the panel pointer is what lets initUndoTimerLabel build a new one.
void GUILayer::stopUndoTimer() {
    undoTimerRunning = false;
    unschedule(kTickKey);
    unschedule(kCrossFadeKey);
    if (undoTimerPanel) undoTimerPanel->removeFromParent(true);
    undoTimerPanel = nullptr;
    undoTimerLabel = nullptr;
}

// Builds the panel over the right half of the visible bottom edge. It starts fully transparent and
// shows only while crossFadeUndoPanel pulses it.
void GUILayer::initUndoTimerLabel() {
    if (undoTimerPanel) return;
    const platform::Size visible = platform::engine().getVisibleSize();
    const platform::Vec2 origin = platform::engine().getVisibleOrigin();
    auto panel = platform::LayerColor::create({247, 247, 247, 255}, visible.width * 0.5f, 100);
    panel->setAnchorPoint({0, 0});
    panel->setPosition(origin.x + visible.width * 0.5f, origin.y);
    panel->setCascadeOpacityEnabled(true);
    panel->setOpacity(0);
    // The texts sit 50 to either side of the panel's middle: with a visible width of 640 the panel
    // is 320 wide, so they are placed at x 110 and 210.
    const float half = panel->getContentSize().width * 0.5f;
    auto caption = platform::Label::createWithBMFont(kFont, "NEXT UNDO:", platform::TextHAlignment::RIGHT);
    caption->setScale(0.4f);
    caption->setPosition(half - 50, 50);
    panel->addChild(caption);
    auto countdown = platform::Label::createWithBMFont(kFont, "", platform::TextHAlignment::RIGHT);
    countdown->setScale(0.48f);
    countdown->setPosition(half + 50, 50);
    undoTimerLabel = countdown.get();
    panel->addChild(countdown);
    undoTimerPanel = panel.get();
    addChild(panel, kUndoPanelZ);
}

void GUILayer::crossFadeUndoPanel(float) {
    if (!undoTimerPanel) return;
    std::vector<std::shared_ptr<platform::Action>> steps;
    // Three pulses of 1.0 + 1.5 seconds take 7.5 seconds, which ends well before the next call 25
    // seconds later.
    for (int i = 0; i < 3; ++i) {
        steps.push_back(platform::FadeIn::create(1.0f));
        steps.push_back(platform::FadeOut::create(1.5f));
    }
    undoTimerPanel->runAction(platform::Sequence::create(std::move(steps)));
}

}  // namespace screen
