// EndSceneTouchTest.cpp: the panel takes every touch; only its three buttons act, when touched.
#include "EndgameTest.h"
#include "platform/core/Engine.h"
#include "platform/core/Events.h"
#include "platform/core/Scene.h"
#include "platform/draw/Layer.h"

namespace endgame_tests {
namespace {

// Checks who gets a touch: every test starts with a panel for 42 over a layer that would claim and
// count any touch passed on to it. Touches enter the engine as window pixels and are routed from
// there. A touchesBehind of 0 then shows that nothing got past the panel, while the host messages
// and the newGame count show whether a button acted.
class EndSceneTouchTest : public EndgameTest {
protected:
    void SetUp() override {
        EndgameTest::SetUp();
        // What sits behind the panel on the game screen: a layer that would take every touch.
        auto behind = platform::Layer::create();
        auto listener = platform::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](platform::Touch*, platform::EventTouch*) {
            ++touchesBehind;
            return true;
        };
        platform::engine().events().addEventListenerWithSceneGraphPriority(listener, behind.get());
        // Order 1 puts the layer below the panel, which showPanel() adds at 2.
        scene->addChild(behind, 1);
        showPanel(42);
        // These frames let the buttons join the physics world before a test taps them; the count
        // is then at 1 of 42.
        frames(2);
    }

    int touchesBehind = 0;
};

struct Spot {
    const char* what;
    float x, y;  // fractions of the panel's size
};

TEST_F(EndSceneTouchTest, TouchesOffTheButtonsDoNothingAndReachNothingBehind) {
    const Spot spots[] = {
        {"empty panel space", 0.2f, 0.65f}, {"title", 0.5f, 0.95f},     {"circle", 0.5f, 0.5f},
        {"circle's rim", 0.5f, 0.62f},      {"grey star", 0.5f, 0.83f}, {"above the panel", 0.5f, 1.2f},
    };
    const platform::Size size = contentSize();
    for (const Spot& spot : spots) {
        SCOPED_TRACE(spot.what);
        // The spot at 0.5, 1.2 lies a fifth of the panel's height beyond its top edge, so touches
        // outside its bounds must be kept too.
        tap(onPanel({spot.x * size.width, spot.y * size.height}));
        EXPECT_EQ(touchesBehind, 0);
        EXPECT_TRUE(host.messages.empty());
        EXPECT_EQ(eventCount("newGame"), 0);
        EXPECT_TRUE(panel().isRunning()) << "the panel stays";
    }
}

TEST_F(EndSceneTouchTest, ButtonsTooReachNothingBehind) {
    // The newGame tap can come first because nothing here removes the panel on that event; the
    // fixture's listener only counts it.
    for (const char* name : {"newGame", "twitter", "facebook"}) tapChild(name);
    EXPECT_EQ(touchesBehind, 0);
}

TEST_F(EndSceneTouchTest, TwoFacebookTouchesSendTwoIdenticalMessages) {
    tapChild("facebook");
    tapChild("facebook");
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[0], host.messages[1]);
    EXPECT_EQ(host.messages[0]["calling_method_name"], "postToFacebook");
    EXPECT_EQ(host.messages[0]["calling_method_params"],
              (nlohmann::json{{"message", "I just scored 42 at vorlen, can you beat me? #Vorlen"}}));
}

TEST_F(EndSceneTouchTest, NewGameButtonDispatchesNewGameWithoutUserData) {
    // Starts as false so that the test also fails when the event never arrives.
    bool nullData = false;
    platform::engine().events().addCustomEventListener(
        "newGame", [&nullData](platform::EventCustom* event) { nullData = event->getUserData() == nullptr; });
    tapChild("newGame");
    EXPECT_EQ(eventCount("newGame"), 1);
    EXPECT_TRUE(nullData);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(traceCount("event> newGame"), 1u);
}

TEST_F(EndSceneTouchTest, ButtonsActWhenTheTouchBeginsAndWhileTheCountRuns) {
    const platform::Vec2 world = content().getChildByName("twitter")->getWorldPosition();
    const platform::Vec2 pixel = platform::engine().screen().designToPixel(world);
    // Sent by hand, since tap() would step frames and release the touch before the checks between
    // down and up could run.
    platform::engine().touchDown(0, pixel);
    EXPECT_EQ(host.messages.size(), 1u) << "sent on touch-down";
    EXPECT_LT(panel().getShownCount(), panel().getScore()) << "the count is still running";
    platform::engine().touchUp(0, pixel);
    EXPECT_EQ(host.messages.size(), 1u) << "nothing more on touch-up";
}

TEST_F(EndSceneTouchTest, PanelRemovedByANewGameListenerSurvivesItsOwnTouch) {
    // The game screen removes the panel from inside the "newGame" dispatch.
    platform::engine().events().addCustomEventListener("newGame", [this](platform::EventCustom*) { removePanel(); });
    // The touch is still down when its panel goes: tap() steps a frame and sends the touch-up
    // afterwards, with endScene already null.
    tapChild("newGame");
    frames(2);
    EXPECT_EQ(eventCount("newGame"), 1);
    EXPECT_EQ(touchesBehind, 0);
}

}  // namespace
}  // namespace endgame_tests
