// UndoViewTest.cpp: the undo view's advertisement requests and rewards through the real host bridge.
#include <algorithm>
#include <memory>

#include "ViewsTest.h"
#include "persistence/Settings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/draw/Label.h"
#include "platform/draw/Sprite.h"
#include "skins/Colours.h"
#include "views/UndoView.h"

namespace {

using platform::Vec2;

// Reads the saved budget, while game().getUndoBudget() is the game's own count. Tests check both,
// since a reward has to reach the two of them.
int storedBudget() {
    return persistence::Settings::getInstance()->getUndo();
}

// Fixture with a game whose undo budget is empty and the undo view already open, so each test
// begins on the offer page.
class UndoViewTest : public ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        startGame(0);
        open();
    }
    void open() {
        tapNode("undoButton");
        ASSERT_NE(dynamic_cast<views::UndoView*>(openView()), nullptr);
        // Buttons answer touches after this frame, so a tap straight after opening would be lost.
        frames(1);  // the page's buttons join the physics world
    }
    Vec2 centreOf(const std::string& name) const { return panel()->getChildByName(name)->getWorldPosition(); }
    // Found by its image because it is looked up without a name. Returns null if the panel has no
    // such sprite.
    platform::Sprite* circle() const {
        for (platform::Node* child : panel()->sortedChildren()) {
            auto* sprite = dynamic_cast<platform::Sprite*>(child);
            if (sprite && sprite->getImageName() == "gameovercircle.png") return sprite;
        }
        return nullptr;
    }
    // Picked out by its place in the lowest fifth of the panel, so moving the label above that
    // line makes this return null.
    platform::Label* countdown() const {
        for (platform::Label* label : panelLabels()) {
            if (label->getPosition().y < 0.2f * panel()->getContentSize().height) return label;
        }
        return nullptr;
    }
    // Counts since the start of the test, so tests that have already earned a reward compare with
    // a number noted before.
    size_t adRequests() const { return hostMessages("showAdReward").size(); }
    // A reward as the host gives it: asked for with the plus button, then handed.
    void earn() {
        // The plus button must be ready for touches: after a page change the caller has to let a
        // frame pass first.
        tapNode("PlusButton");
        reward();
    }
};

// Three rounds follow budgets 1, 2 and 3 through the store, the event count, the game and the
// page. The fourth tap finds 3 stored and closes the view without asking for another
// advertisement.
TEST_F(UndoViewTest, EachRewardAddsOneShowsTheStoredBudgetAndAnnouncesItOnce) {
    for (int expected = 1; expected <= 3; ++expected) {
        SCOPED_TRACE(testing::Message() << "reward " << expected);
        tapNode("PlusButton");
        ASSERT_EQ(adRequests(), static_cast<size_t>(expected));
        EXPECT_EQ(hostMessages("showAdReward").back()["calling_method_params"], (nlohmann::json{{"isRewardAd", true}}));

        reward();
        // The frame also readies the plus button of the success page for the next round.
        frames(1);
        EXPECT_EQ(storedBudget(), expected);
        EXPECT_EQ(eventCount("updateUndo"), expected);
        EXPECT_EQ(game().getUndoBudget(), expected);
        EXPECT_EQ(panelTexts(),
                  (std::vector<std::string>{"CONGRATULATIONS", "YOU EARNED", std::to_string(expected), "UNDO"}));
    }

    tapNode("PlusButton");
    EXPECT_EQ(openView(), nullptr) << "with more than 2 stored the plus button closes the view";
    EXPECT_EQ(adRequests(), 3u);
    EXPECT_EQ(eventCount("enableTouch"), 1);
    EXPECT_EQ(storedBudget(), 3);
}

TEST_F(UndoViewTest, FirstRewardRebuildsThePanelOnceAndTheCircleKeepsItsColour) {
    ASSERT_EQ(panelTexts().at(0), "OUT OF UNDO!");
    // The first reward swaps the offer page for the success page; later ones may change just the
    // number on it.
    earn();
    // Shared ownership keeps this circle alive to the end of the test. If it were freed, a new
    // circle could land at the same address and pass the comparison below.
    const std::shared_ptr<platform::Node> first = circle()->shared_from_this();
    const platform::Color3B colour = first->getColor();
    const std::vector<platform::Color3B> carrousel = skins::Colours::getCarrousel();
    EXPECT_NE(std::find(carrousel.begin(), carrousel.end(), colour), carrousel.end());
    const size_t items = panel()->getChildrenCount();
    EXPECT_EQ(panel()->getChildByName("PlusButton")->getScale(), 0.5f);

    // Two more rewards bring the budget to 3. The circle, its colour and the number of children
    // must stay the same, and the text must follow.
    for (int more = 0; more < 2; ++more) {
        frames(1);  // the success page's buttons join the physics world
        earn();
    }
    EXPECT_EQ(circle(), first.get());
    EXPECT_EQ(circle()->getColor(), colour);
    EXPECT_EQ(panel()->getChildrenCount(), items);
    EXPECT_EQ(panelTexts().at(2), "3");
}

// Where a touch that began on the plus button ends.
struct EndCase {
    // The end point is a function of the panel, because its world position is not known until the
    // view is open.
    const char* name;
    Vec2 (*end)(const platform::Node& panel);
};

// The lambdas capture nothing, which is what lets them convert to plain function pointers.
const EndCase kEnds[] = {
    {"OnThePanel",
     [](const platform::Node& p) {
         return p.convertToWorldSpace({20, p.getContentSize().height / 2});
     }},
    {"OnTheCloseButton", [](const platform::Node& p) { return p.getChildByName("CloseButton")->getWorldPosition(); }},
    {"AboveThePanel",
     [](const platform::Node& p) {
         // 40 units above the panel's upper edge, so this touch ends outside the view's panel.
         return p.convertToWorldSpace({20, p.getContentSize().height + 40});
     }},
};

class TouchEndTest : public UndoViewTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TouchEndTest, TouchBeganOnPlusButtonAndEndedElsewhereRequestsNothing) {
    // Both pages have a plus button, and reaching the second one takes a reward.
    for (const bool successPage : {false, true}) {
        SCOPED_TRACE(successPage ? "success page" : "offer page");
        if (successPage) {
            earn();
            frames(1);
        }
        // Noted after earn(), which makes a request of its own.
        const size_t requests = adRequests();
        touchDown(centreOf("PlusButton"));
        // The panel is asked for again here, so the end point belongs to the page now shown.
        touchUp(GetParam().end(*panel()));
        EXPECT_EQ(adRequests(), requests);
        EXPECT_NE(openView(), nullptr) << "the close button acts only where a touch begins";
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, TouchEndTest, ::testing::ValuesIn(kEnds),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; });

TEST_F(UndoViewTest, PlusButtonBoxIsTheUnscaledImage) {
    const platform::Node& plus = *panel()->getChildByName("PlusButton");
    // Half of the unscaled size. The button is drawn at 0.7, so it ends at 0.7 of this half, while
    // touches are taken up to 1.0 of it.
    const platform::Size half = plus.getContentSize() * 0.5f;
    EXPECT_FLOAT_EQ(plus.getScale(), 0.7f);
    // Outside the button as drawn, inside its box.
    tap(plus.getWorldPosition() + Vec2{0.95f * half.width, 0});
    EXPECT_EQ(adRequests(), 1u);
    // 1.05 of the half height is just outside the box, so the count stays at 1.
    tap(plus.getWorldPosition() + Vec2{0, -1.05f * half.height});
    EXPECT_EQ(adRequests(), 1u);
}

TEST_F(UndoViewTest, ClosingWithoutARewardLeavesTheBudgetAndSendsOnlyEnableTouch) {
    tapNode("CloseButton");
    EXPECT_EQ(openView(), nullptr);
    EXPECT_EQ(storedBudget(), 0);
    EXPECT_EQ(eventCount("enableTouch"), 1);
    EXPECT_EQ(eventCount("updateUndo"), 0);
    EXPECT_EQ(adRequests(), 0u);
}

// The request comes from the first view and the reward arrives with the second one open. The
// second must show it, without the closed view adding a credit of its own.
TEST_F(UndoViewTest, SecondViewAfterAClosedOneGetsItsOwnRewards) {
    tapNode("PlusButton");
    tapNode("CloseButton");
    open();
    reward();
    frames(1);
    EXPECT_EQ(panelTexts().at(0), "CONGRATULATIONS") << "the open view answers";
    EXPECT_EQ(panelTexts().at(2), "1");
    EXPECT_EQ(storedBudget(), 1) << "credited once";
    EXPECT_EQ(eventCount("updateUndo"), 1);

    tapNode("PlusButton");
    reward();
    EXPECT_EQ(panelTexts().at(2), "2");
    EXPECT_EQ(eventCount("updateUndo"), 2);
}

TEST_F(UndoViewTest, GameClockKeepsRunningWhileTheViewIsOpen) {
    const int elapsed = game().getElapsedSeconds();
    // Unlike the records page, this view leaves the clock running: 180 frames have to add at least
    // two seconds.
    frames(180);
    EXPECT_GE(game().getElapsedSeconds(), elapsed + 2);
    EXPECT_NE(openView(), nullptr);
}

TEST_F(UndoViewTest, RewardAfterTheViewClosedIsCreditedAndAnnouncedOnce) {
    tapNode("PlusButton");
    tapNode("CloseButton");
    ASSERT_EQ(openView(), nullptr);

    // With no view to take the reward, the game itself has to save and announce it.
    reward();
    frames(1);
    EXPECT_EQ(storedBudget(), 1);
    EXPECT_EQ(eventCount("updateUndo"), 1);
    EXPECT_EQ(game().getUndoBudget(), 1);
}

TEST_F(UndoViewTest, RewardWithNoAdEverRequestedAndNoViewIsDropped) {
    tapNode("CloseButton");
    reward();
    frames(1);
    EXPECT_EQ(storedBudget(), 0);
    EXPECT_EQ(eventCount("updateUndo"), 0);
}

TEST_F(UndoViewTest, CountdownShowsTheGameScreensRefillPeriod) {
    ASSERT_TRUE(game().isUndoTimerRunning()) << "an empty budget refills";
    ASSERT_NE(countdown(), nullptr);
    EXPECT_TRUE(countdown()->isVisible());
    EXPECT_EQ(countdown()->getString(), "NEXT FREE UNDO IN 00:30:00");
    EXPECT_FLOAT_EQ(countdown()->getScale(), 0.4f);

    // The period is measured on wallNow, in nanoseconds: 754 seconds are 12:34, and 30:00 less
    // 12:34 leaves 17:26. The frames after it let the label refresh and take nothing off.
    wallNow += 754LL * 1'000'000'000LL;
    frames(61);
    EXPECT_EQ(countdown()->getString(), "NEXT FREE UNDO IN " + game().getUndoTimerLabel()->getString());
    EXPECT_EQ(countdown()->getString(), "NEXT FREE UNDO IN 00:17:26");

    game().stopUndoTimer();
    frames(61);
    // The label is hidden and not removed, so countdown() still finds it here.
    EXPECT_FALSE(countdown()->isVisible()) << "no period runs";
}

TEST_F(UndoViewTest, RewardThatNobodyAskedForChangesNothing) {
    // The capture must be in place before the reward, because the refusal is logged when the
    // reward arrives.
    const platform::LogCapture log;
    reward();
    frames(1);
    EXPECT_TRUE(log.contains("rewardWasHanded: no rewarded advertisement was asked for"));
    EXPECT_EQ(storedBudget(), 0);
    EXPECT_EQ(game().getUndoBudget(), 0);
    EXPECT_EQ(eventCount("updateUndo"), 0);
    EXPECT_EQ(panelTexts().at(0), "OUT OF UNDO!") << "no success page";
}

// The host answering one request several times, with the view open or after it closed.
class RepeatedRewardTest : public UndoViewTest, public ::testing::WithParamInterface<bool> {};

// One request is worth one undo, however often the host answers. The first answer uses the request
// up and the other five find none outstanding.
TEST_P(RepeatedRewardTest, OneRequestCreditsOneUndo) {
    const bool closeFirst = GetParam();
    tapNode("PlusButton");
    if (closeFirst) tapNode("CloseButton");
    for (int answer = 0; answer < 6; ++answer) reward();
    frames(1);
    EXPECT_EQ(storedBudget(), 1);
    EXPECT_EQ(game().getUndoBudget(), 1);
    EXPECT_EQ(eventCount("updateUndo"), 1);
    // The count stops at zero; going below it would swallow the reward of a later request.
    EXPECT_EQ(game().getOutstandingRewardRequests(), 0);
}

INSTANTIATE_TEST_SUITE_P(ViewState, RepeatedRewardTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "AfterClosing" : "WhileOpen"; });

TEST_F(UndoViewTest, RewardsFillingTheBudgetEndTheRefillPeriod) {
    ASSERT_TRUE(game().isUndoTimerRunning());
    for (int i = 0; i < 3; ++i) {
        // The frame comes before the tap so that the buttons of the page just built can take it.
        frames(1);
        earn();
    }
    ASSERT_EQ(storedBudget(), 3);
    EXPECT_FALSE(game().isUndoTimerRunning());
    EXPECT_EQ(game().getUndoTimerPanel(), nullptr);
    EXPECT_EQ(persistence::Settings::getInstance()->getUndoTimer(), "");
    // An hour is two refill periods of 30 minutes, so a period that was still running would show
    // as a budget above 3.
    wallNow += 3600LL * 1'000'000'000LL;
    frames(61);
    EXPECT_EQ(storedBudget(), 3) << "the refill never raises the budget above 3";
    EXPECT_EQ(game().getUndoBudget(), 3);
}

}  // namespace
