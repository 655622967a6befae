// UndoView.h: the overlay page that offers an undo for watching a rewarded advertisement.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Types.h"
#include "platform/draw/Label.h"
#include "platform/host/HostBridge.h"
#include "views/UndoAccount.h"
#include "views/ViewAbstract.h"

namespace views {

class UndoView : public ViewAbstract {
public:
    // An offer page registered for the host's rewards, or null when it cannot be made. `account`
    // keeps the budget and outlives the view.
    static std::shared_ptr<UndoView> create(UndoAccount& account);
    explicit UndoView(UndoAccount& account);
    ~UndoView() override;
    bool init() override;
    // A touch that ends on the plus button asks for an advertisement.
    void buttonsDelegate(platform::Touch* touch, platform::EventTouch* event) override;
    std::string className() const override { return "UndoView"; }
    void onEnter() override;
    // The host's rewards stop reaching the view once it leaves the screen.
    void onExit() override;

    // Builds the offer page.
    void setup();
    // Builds the success page, in a colour picked once.
    void setup2();
    // Asks the host for a rewarded advertisement while the budget and the rewards already asked for
    // leave room for one; closes the view when the budget is full.
    void runAd();
    // The host's reward: one more undo, when one was asked for, shown and announced with "updateUndo".
    void rewardWasHanded(platform::Node* node, const platform::HostBridge::Params& value);
    // Turns to the success page on the first reward and shows the stored budget.
    void displaySucces();

private:
    // Shows the time left of the running refill period, or hides the line when none runs.
    void updateCountdown();

    UndoAccount* account;
    std::vector<platform::Color3B> colours;
    bool successShown = false;
    platform::Label* countLabel = nullptr;
    platform::Label* countdownLabel = nullptr;
};

}  // namespace views
