// UndoView.cpp: the offer and success pages, the advertisement request and the crediting of rewards.
#include "views/UndoView.h"

#include "persistence/Settings.h"
#include "platform/core/Engine.h"
#include "screen/GUILayer.h"
#include "screen/UndoRefill.h"
#include "skins/Colours.h"
#include "views/PanelItems.h"

namespace views {

namespace {
using persistence::Settings;
using platform::engine;

constexpr const char* kSelectorGroup = "UndoViewSelector";
// Credits rewards that arrive after every undo view has closed; the player has watched the advertisement.
constexpr const char* kFallbackGroup = "UndoRewardFallback";
constexpr const char* kRewardMessage = "rewardWasHanded";
constexpr const char* kCountdownKey = "undoCountdown";
// Above this budget the plus button closes the view instead of asking for an advertisement.
constexpr int kMaxBudgetForAd = 2;

void creditReward() { Settings::getInstance()->setUndo(Settings::getInstance()->getUndo() + 1); }

void announceBudget() { engine().events().dispatchCustomEvent("updateUndo"); }
}  // namespace

std::shared_ptr<UndoView> UndoView::create() { return platform::createNode<UndoView>(); }

UndoView::~UndoView() {
    if (platform::Engine::exists()) engine().host().removeSelectorsForTarget(this);
}

bool UndoView::init() {
    if (!ViewAbstract::init()) return false;
    colours = skins::Colours::getCarrousel();
    setup();
    engine().host().addSelector(
        kSelectorGroup, kRewardMessage,
        [this](platform::Node* node, const platform::HostBridge::Params& value) { rewardWasHanded(node, value); },
        this);
    return true;
}

void UndoView::onEnter() {
    ViewAbstract::onEnter();
    if (countdownLabel) updateCountdown();
    if (engine().host().hasSelector(kFallbackGroup, kRewardMessage)) placeFallbackBehind();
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
    addButton(*panel, "plus.png", "PlusButton", 0.7f, {w / 2, 0.65f * h}, 1.f);
    addPicture(*panel, "max.png", 0.5f, {w / 2, 0.35f * h});

    countdownLabel = addLabel(*panel, "", 0.4f, {w / 2, 0.18f * h}, platform::TextHAlignment::CENTER);
    countdownLabel->setVisible(false);
    schedule([this](float) { updateCountdown(); }, 1.f, kCountdownKey);
}

void UndoView::updateCountdown() {
    // The game screen's own period, so that both countdowns name the same second.
    const auto* game = dynamic_cast<const screen::GUILayer*>(getParent());
    const int left = game && game->isUndoTimerRunning()
                         ? screen::UndoRefill::remainingSeconds(game->getUndoPeriodStart(), engine().wallClockNanos())
                         : 0;
    countdownLabel->setVisible(left >= 1);
    if (left >= 1) countdownLabel->setString("NEXT FREE UNDO IN " + screen::GUILayer::getTime(left));
}

void UndoView::buttonsDelegate(platform::Touch* touch, platform::EventTouch*) {
    if (nodeNameAt(*touch) == "PlusButton") runAd();
}

void UndoView::runAd() {
    if (Settings::getInstance()->getUndo() > kMaxBudgetForAd) {
        removeMe();
        return;
    }
    engine().host().sendMessageWithParams("showAdReward", {{"isRewardAd", true}});
    if (!engine().host().hasSelector(kFallbackGroup, kRewardMessage)) placeFallbackBehind();
}

void UndoView::placeFallbackBehind() {
    // Only the first matching registration answers: behind the view's own, the fallback answers
    // only while no undo view is registered.
    auto& host = engine().host();
    host.removeSelectorsInGroup(kFallbackGroup);
    host.addSelector(
        kFallbackGroup, kRewardMessage,
        [](platform::Node*, const platform::HostBridge::Params&) {
            creditReward();
            announceBudget();
        },
        getParent());
}

void UndoView::rewardWasHanded(platform::Node*, const platform::HostBridge::Params&) {
    creditReward();
    displaySucces();
    announceBudget();
}

void UndoView::displaySucces() {
    if (!successShown) {
        successShown = true;
        unschedule(kCountdownKey);
        countdownLabel = nullptr;
        panel->removeAllChildren();
        setup2();
    }
    countLabel->setString(std::to_string(Settings::getInstance()->getUndo()));
}

void UndoView::setup2() {
    const platform::Color3B colour = colours[engine().random().next() % colours.size()];
    const platform::Size size = panel->getContentSize();
    const float w = size.width, h = size.height;
    addLabel(*panel, "CONGRATULATIONS", 1.f, {w / 2, 0.95f * h});
    addPicture(*panel, "gameovercircle.png", 0.5f, {w / 2, h / 2})->setColor(colour);
    addLabel(*panel, "YOU EARNED", 0.7f, {w / 2, 0.83f * h}, platform::TextHAlignment::CENTER);
    countLabel = addLabel(*panel, "0", 1.2f, {w / 2, h / 2}, platform::TextHAlignment::LEFT, names::font::kNumbers);
    addLabel(*panel, "UNDO", 0.7f, {w / 2, 0.18f * h}, platform::TextHAlignment::CENTER);
    addButton(*panel, "back.png", "CloseButton", 0.5f, {w / 2 - 30, 30}, 0.5f);
    addButton(*panel, "plus.png", "PlusButton", 0.5f, {w / 2 + 30, 30}, 0.5f);
}

}  // namespace views
