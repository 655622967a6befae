// EventsTest.cpp: custom events (synchronous, owner-bound, removal mid-dispatch) and touches
// (front-most first, swallowing, claims, paused/hidden/removed owners).
#include <gmock/gmock.h>

#include "EngineFixture.h"

using namespace platform;

namespace platform_core_tests {
namespace {

// Exercises the dispatcher by feeding it touches and named custom events directly, mostly without
// stepping frames. A listener bound to a node follows that node's place in the scene, its pausing,
// its visibility and its removal; one without an owner does not depend on a node. listen() makes
// touch handlers that write to one shared log, so the order between listeners can be read off a
// single list. A touch has to begin before moves and ends reach anyone, because the answer given
// at the beginning decides who hears the rest.
class EventsTest : public EngineFixture {
protected:
    // A touch listener on `owner` that notes its name in `log` and answers `claim`.
    std::shared_ptr<EventListenerTouchOneByOne> listen(Node* owner, bool claim, bool swallow) {
        auto l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // The name is copied now, so the handlers need no live owner to log. A null owner is
        // logged as "fixed" and leads to the fixed-priority registration below.
        const std::string name = owner ? owner->getName() : "fixed";
        l->onTouchBegan = [this, name, claim](Touch*, EventTouch*) {
            log.push_back("began " + name);
            // A true answer claims the touch, which entitles this listener to its later moves and
            // its end.
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, EventTouch*) { log.push_back("moved " + name); };
        l->onTouchEnded = [this, name](Touch* t, EventTouch*) {
            log.push_back("ended " + name);
            lastEnd = t->getLocation();
        };
        if (owner)
            engine().events().addEventListenerWithSceneGraphPriority(l, owner);
        else
            engine().events().addEventListenerWithFixedPriority(l);
        return l;
    }
    std::shared_ptr<Node> named(const std::string& name) {
        auto n = Node::create();
        n->setName(name);
        return n;
    }
    std::vector<std::string> log;
    Vec2 lastEnd;
};

TEST_F(EventsTest, TouchesAreOfferedFrontMostFirstAndSwallowedByTheClaimer) {
    auto scene = runScene();
    auto back = named("back"), front = named("front"), behind = named("behind");
    scene->addChild(front, 5);
    scene->addChild(back, 1);
    scene->addChild(behind, -1);
    // Registration order differs from the expected order on purpose, so only the drawing order can
    // explain the result: z 5, z 1, the scene itself, z -1, then the listener without an owner.
    // "back" claims without swallowing, so those behind it are still asked.
    listen(nullptr, false, false);
    listen(back.get(), true, false);
    listen(behind.get(), false, false);
    listen(front.get(), false, false);
    listen(scene.get(), false, false);  // drawn after its negative child, before the rest
    engine().events().touchBegan(0, {1, 1}, scene.get());
    // The scene was given no name, so its entry is "began " with nothing after it.
    EXPECT_THAT(log, ::testing::ElementsAre("began front", "began back", "began ", "began behind", "began fixed"));

    log.clear();
    auto top = named("top");
    scene->addChild(top, 9);
    // This listener is in front at z 9 and both claims and swallows, so the offer stops with it.
    // The touch uses id 1 because touch 0 has not ended.
    listen(top.get(), true, true);
    engine().events().touchBegan(1, {1, 1}, scene.get());
    EXPECT_THAT(log, ::testing::ElementsAre("began top"));
}

TEST_F(EventsTest, MovesAndEndsGoToTheClaimersOnly) {
    auto scene = runScene();
    auto a = named("a"), b = named("b"), c = named("c");
    scene->addChild(a);
    scene->addChild(b);
    scene->addChild(c);
    // All three nodes have the same z, so the one added last is in front and the order is c, b, a.
    // b declines and therefore gets neither the move nor the end.
    listen(a.get(), true, false);
    listen(b.get(), false, false);
    listen(c.get(), true, false);
    engine().events().touchBegan(7, {1, 1}, scene.get());
    engine().events().touchMoved(7, {2, 2});
    engine().events().touchEnded(7, {3, 4});
    engine().events().touchMoved(7, {5, 5});  // over: nobody hears it
    EXPECT_THAT(log,
                ::testing::ElementsAre("began c", "began b", "began a", "moved c", "moved a", "ended c", "ended a"));
    EXPECT_EQ(lastEnd, Vec2(3, 4));
}

TEST_F(EventsTest, PausedHiddenAndOffSceneOwnersAreSkipped) {
    auto scene = runScene();
    auto paused = named("paused"), hiddenParent = named("hiddenParent"), hiddenChild = named("hiddenChild"),
         offScene = named("offScene"), live = named("live");
    scene->addChild(live, 0);
    scene->addChild(paused, 1);
    scene->addChild(hiddenParent, 2);
    hiddenParent->addChild(hiddenChild);
    for (Node* n : {paused.get(), hiddenChild.get(), offScene.get(), live.get()}) listen(n, false, false);
    paused->pause();
    // Only the parent is hidden, yet the child's listener must fall silent too.
    hiddenParent->setVisible(false);
    engine().events().touchBegan(0, {1, 1}, scene.get());
    EXPECT_THAT(log, ::testing::ElementsAre("began live"));

    log.clear();
    int heard = 0;
    engine().events().addCustomEventListener(
        "ping", [&](EventCustom*) { ++heard; }, paused.get());
    engine().events().addCustomEventListener(
        "ping", [&](EventCustom*) { ++heard; }, offScene.get());
    engine().events().dispatchCustomEvent("ping");
    EXPECT_EQ(heard, 0);
    // Resuming brings back just the one listener, for a count of 1; offScene still has no scene to
    // be heard in.
    paused->resume();
    engine().events().dispatchCustomEvent("ping");
    EXPECT_EQ(heard, 1);
}

TEST_F(EventsTest, CustomEventsAreSynchronousAndCarryTheirUserData) {
    auto scene = runScene();
    LogCapture capture;
    // The "event>" line checked below depends on tracing, a global switch, so it is turned off
    // again right after the dispatch.
    logging::setTracing(true);
    bool value = false;
    void* seen = nullptr;
    engine().events().addCustomEventListener("enableTouch", [&](EventCustom* e) {
        seen = e->getUserData();
        value = true;
    });
    int data = 3;
    engine().events().dispatchCustomEvent("enableTouch", &data);
    logging::setTracing(false);
    // No frame has been stepped, so the handler must have run inside dispatchCustomEvent. That
    // also makes it sound to pass the address of a local as user data.
    EXPECT_TRUE(value);
    EXPECT_EQ(seen, &data);
    EXPECT_TRUE(capture.contains("event> enableTouch"));
}

TEST_F(EventsTest, ListenersRemovedDuringDispatchAreNotCalledAfterwards) {
    auto scene = runScene();
    auto first = named("first"), second = named("second");
    scene->addChild(first);
    scene->addChild(second);
    std::vector<std::string> calls;
    // Declared before the first handler, which captures it by reference, and assigned only after
    // that handler is registered. The handler must come first in line so that its removals hit
    // listeners still waiting for their turn.
    std::shared_ptr<EventListenerCustom> later;
    engine().events().addCustomEventListener(
        "go",
        [&](EventCustom*) {
            calls.push_back("first");
            engine().events().removeEventListener(later);
            // The listener bound to second is never removed directly; taking its owner out of the
            // scene is enough to silence it in the same dispatch.
            second->removeFromParent();
            // Added now, heard from the next dispatch on.
            engine().events().addCustomEventListener("go", [&](EventCustom*) { calls.push_back("added"); });
        },
        first.get());
    later = engine().events().addCustomEventListener("go", [&](EventCustom*) { calls.push_back("later"); });
    engine().events().addCustomEventListener(
        "go", [&](EventCustom*) { calls.push_back("second"); }, second.get());
    engine().events().dispatchCustomEvent("go");
    EXPECT_THAT(calls, ::testing::ElementsAre("first"));
    EXPECT_FALSE(later->isRegistered());
    calls.clear();
    // The first handler runs again, so it removes an unregistered listener and a parentless node a
    // second time, and both calls must be tolerated. It also adds another listener, but "added"
    // appears once because only the one from the earlier dispatch is heard.
    engine().events().dispatchCustomEvent("go");
    EXPECT_THAT(calls, ::testing::ElementsAre("first", "added"));
}

TEST_F(EventsTest, AnOwnerRemovingItselfInItsHandlerLivesUntilTheHandlerReturns) {
    auto scene = runScene();
    std::weak_ptr<Node> watch;
    bool aliveInside = false;
    {
        // The block drops the test's own reference at its end, leaving none here but the weak one,
        // so removal from the scene inside the handler could destroy the node at once.
        auto node = named("self");
        watch = node;
        scene->addChild(node);
        auto l = EventListenerTouchOneByOne::create();
        Node* raw = node.get();
        // The handler holds a raw pointer on purpose: a captured shared pointer would keep the
        // node alive and make the check meaningless.
        l->onTouchBegan = [&, raw](Touch*, EventTouch*) {
            raw->removeFromParent();
            aliveInside = !watch.expired() && raw->getName() == "self";
            return true;
        };
        engine().events().addEventListenerWithSceneGraphPriority(l, raw);
    }
    engine().events().touchBegan(0, {0, 0}, scene.get());
    engine().events().touchEnded(0, {0, 0});
    EXPECT_TRUE(aliveInside);
    EXPECT_TRUE(watch.expired());
    // The dead node's listener must be gone as well, not merely skipped.
    EXPECT_EQ(engine().events().listenerCount(), 0u);
}

TEST_F(EventsTest, EngineTouchesArriveInDesignUnits) {
    Engine::destroy();
    start({540, 960});
    // The scale is the larger of 540 / 960 and 960 / 640, so 1.5. The frame then shows 540 / 1.5 =
    // 360 of the 960 design units across, centred, starting at (960 - 360) / 2 = 300. The frame's
    // bottom left pixel corner (0, 960) therefore maps to (300, 0), with y counted upwards.
    engine().screen().setDesignResolutionNoBorder({960, 640});
    auto scene = runScene();
    auto node = named("n");
    scene->addChild(node);
    Vec2 at;
    auto l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, EventTouch*) {
        at = t->getLocation();
        return true;
    };
    engine().events().addEventListenerWithSceneGraphPriority(l, node.get());
    engine().touchDown(0, {0, 960});
    EXPECT_NEAR(at.x, 300.f, 1e-3f);
    EXPECT_NEAR(at.y, 0.f, 1e-3f);
    engine().touchUp(0, {0, 960});
}

}  // namespace
}  // namespace platform_core_tests
