// UndoView.cpp: the offer and success pages, the advertisement request and the crediting of rewards.
#include "views/UndoView.h"

#include "names/EventNames.h"
#include "names/NodeNames.h"
#include "platform/core/Engine.h"
#include "platform/host/HostParams.h"
#include "rules/UndoBudget.h"
#include "skins/Colours.h"
#include "views/PanelItems.h"

namespace views {

namespace {
using platform::engine;

constexpr const char* kSelectorGroup = "UndoViewSelector";
constexpr const char* kRewardMessage = "rewardWasHanded";
constexpr const char* kCountdownKey = "undoCountdown";
}  // namespace

// Null when `init` returns false, going by the header. `account` is kept as a bare pointer, so its
// owner must outlive the view.
std::shared_ptr<UndoView> UndoView::create(UndoAccount& account) {
    return platform::createNode<UndoView>(account);
}

UndoView::UndoView(UndoAccount& account) : account(&account) {}

UndoView::~UndoView() {
    // A view that was made but never entered the screen gets no `onExit`, so its registration has
    // to go here. The check on the engine lets the last handle on a view be dropped after the
    // engine is destroyed.
    if (platform::Engine::exists()) engine().host().removeSelectorsForTarget(this);
}

bool UndoView::init() {
    if (!ViewAbstract::init()) return false;
    // Has to be filled before a reward can arrive, because `setup2` takes a random index modulo
    // the size of this list and an empty one would divide by zero.
    colours = skins::Colours::getCarrousel();
    setup();
    // The callback holds a bare `this`, so the registration must not outlive the view; passing
    // `this` as the target is what lets `onExit` and the destructor remove it.
    engine().host().addSelector(
        kSelectorGroup, kRewardMessage,
        [this](platform::Node* node, const platform::HostBridge::Params& value) { rewardWasHanded(node, value); },
        this);
    return true;
}

void UndoView::onEnter() {
    ViewAbstract::onEnter();
    // Shows the time at once instead of leaving the line hidden or stale until the next one-second
    // tick. The label is null once the success page has replaced the offer.
    if (countdownLabel) updateCountdown();
}

void UndoView::onExit() {
    // Only this view's registration goes: another view's must keep answering.
    engine().host().removeSelectorsForTarget(this);
    ViewAbstract::onExit();
}

void UndoView::setup() {
    const platform::Size size = panel->getContentSize();
    const float w = size.width, h = size.height;
    addLabel(*panel, "OUT OF UNDO!", 1.f, {w / 2, 0.95f * h});
    addLabel(*panel, "EARN ONE BY WATCHING AN AD!", 0.4f, {w / 2, 0.8f * h}, platform::TextHAlignment::CENTER);
    // The box is the unscaled image, a little larger than the button as drawn.
    addButton(*panel, "plus.png", names::node::kPlusButton, 0.7f, {w / 2, 0.65f * h}, 1.f);
    addPicture(*panel, "max.png", 0.5f, {w / 2, 0.35f * h});

    countdownLabel = addLabel(*panel, "", 0.4f, {w / 2, 0.18f * h}, platform::TextHAlignment::CENTER);
    // Hidden until `updateCountdown` finds a running refill period.
    countdownLabel->setVisible(false);
    // The key lets `displaySucces` stop this timer before it removes the label the timer writes
    // to.
    schedule([this](float) { updateCountdown(); }, 1.f, kCountdownKey);
}

void UndoView::updateCountdown() {
    const std::string left = account->timeToNextUndo();
    countdownLabel->setVisible(!left.empty());
    if (!left.empty()) countdownLabel->setString("NEXT FREE UNDO IN " + left);
}

void UndoView::buttonsDelegate(platform::Touch* touch, platform::EventTouch*) {
    // Serves both pages, since the success page has a plus button of the same name. The close
    // button has been dealt with by `backDelegate` when the touch began.
    if (nodeNameAt(*touch) == names::node::kPlusButton) runAd();
}

void UndoView::runAd() {
    // A full budget has nothing to earn.
    if (account->undoBudgetLeft() >= rules::UndoBudget::kFull) {
        removeMe();
        return;
    }
    // The account logs a request that the rewards already asked for leave no room for.
    if (!account->requestReward()) return;
    // Sent after the reservation, so that the host's answer finds an outstanding request in the
    // account.
    engine().host().sendMessageWithParams("showAdReward", {{"isRewardAd", true}});
}

void UndoView::rewardWasHanded(platform::Node*, const platform::HostBridge::Params&) {
    // The account logs an answer that nothing asked for.
    if (!account->rewardHanded()) return;
    displaySucces();
    // Comes after `rewardHanded` has changed the budget, so listeners that read it get the new
    // value.
    engine().events().dispatchCustomEvent(names::event::kUpdateUndo);
}

void UndoView::displaySucces() {
    // A later reward, earned from the success page's own plus button, skips the rebuild and
    // rewrites the number alone.
    if (!successShown) {
        successShown = true;
        // The timer stops and the pointer is cleared before the children go; otherwise the next
        // tick or `onEnter` would write to a removed label.
        unschedule(kCountdownKey);
        countdownLabel = nullptr;
        panel->removeAllChildren();
        setup2();
    }
    // Shows the whole budget, not the number of undos earned: a budget of 1 that gains one reads
    // "2".
    countLabel->setString(std::to_string(account->undoBudgetLeft()));
}

void UndoView::setup2() {
    // The modulo keeps the index in range: with 5 colours a draw of 13 picks index 3.
    const platform::Color3B colour = colours[engine().random().next() % colours.size()];
    const platform::Size size = panel->getContentSize();
    const float w = size.width, h = size.height;
    addLabel(*panel, "CONGRATULATIONS", 1.f, {w / 2, 0.95f * h});
    addPicture(*panel, "gameovercircle.png", 0.5f, {w / 2, h / 2})->setColor(colour);
    addLabel(*panel, "YOU EARNED", 0.7f, {w / 2, 0.83f * h}, platform::TextHAlignment::CENTER);
    // The "0" is replaced by `displaySucces` as soon as this method returns.
    countLabel = addLabel(*panel, "0", 1.2f, {w / 2, h / 2}, platform::TextHAlignment::LEFT, names::font::kNumbers);
    addLabel(*panel, "UNDO", 0.7f, {w / 2, 0.18f * h}, platform::TextHAlignment::CENTER);
    // `removeAllChildren` also took the close button that `viewLayout` had made, so the page
    // brings its own under the name `backDelegate` looks for.
    addButton(*panel, "back.png", names::node::kCloseButton, 0.5f, {w / 2 - 30, 30}, 0.5f);
    addButton(*panel, "plus.png", names::node::kPlusButton, 0.5f, {w / 2 + 30, 30}, 0.5f);
}

}  // namespace views
