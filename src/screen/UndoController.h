// UndoController.h: the undo budget on the game screen: spending it on the undo button, the undo
// view it opens once empty and the rewards that view asks for, and the wall-clock refill period
// with its "NEXT UNDO:" panel.
#pragma once

#include <cstdint>
#include <string>

#include "rules/UndoBudget.h"
#include "views/UndoAccount.h"

namespace platform {
class Label;
class LayerColor;
}  // namespace platform

namespace screen {

class GUILayer;

// The undo view reaches the budget through the account only.
class UndoController : public views::UndoAccount {
public:
    // Shows, times and schedules on `screen`, which owns it.
    explicit UndoController(GUILayer& screen);

    // The undo button: takes back a move while the budget lasts, and offers the undo view once empty.
    void undoOrOffer();
    void undoGame();
    // The stored budget; a negative one is logged and read as 0.
    void loadUndoBudget();
    // After the store's budget changed ("updateUndo"): reads, shows and times it again.
    void reloadUndoBudget();
    // Shows the budget on the undo button ("+" when empty).
    void showUndoBudget();

    void setUndoTimer();
    void resumeUndoTimer();
    void undoTimer(float dt);
    void stopUndoTimer();
    void initUndoTimerLabel();
    void crossFadeUndoPanel(float dt);
    // The refill panel never shows over the end panel.
    void showUndoPanelUnlessCovered();
    // Answers rewards that arrive while no undo view is registered.
    void placeRewardFallback();

    const rules::UndoBudget& budget() const { return undo; }
    platform::Label* getUndoTimerLabel() const { return undoTimerLabel; }
    platform::LayerColor* getUndoTimerPanel() const { return undoTimerPanel; }

    // views::UndoAccount
    int undoBudgetLeft() const override { return undo.get(); }
    std::string timeToNextUndo() const override;
    bool requestReward() override;
    bool rewardHanded() override;

private:
    // Stores, shows and times what changed in the budget since `before`; a new period start is
    // logged with `startLog`.
    void applyUndo(const rules::UndoBudget::State& before, const char* startLog);
    // Stores the running period's start, shows its panel and starts its timers.
    void runUndoPeriod(const char* logFormat);
    // No period runs: the stored start goes.
    void forgetUndoPeriod();
    // The undo view, with the late-reward answer registered behind its own.
    void openUndoView();

    GUILayer& screen;
    rules::UndoBudget undo;
    platform::Label* undoTimerLabel = nullptr;
    platform::LayerColor* undoTimerPanel = nullptr;
};

}  // namespace screen
