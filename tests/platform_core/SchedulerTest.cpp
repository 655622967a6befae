// SchedulerTest.cpp: timer cadence, delays and repeats, pause and resume, keys, and changes made
// while the scheduler runs.
#include <gmock/gmock.h>

#include "EngineFixture.h"

using namespace platform;

namespace platform_core_tests {
namespace {

class SchedulerTest : public EngineFixture {
protected:
    // The node is added to a running scene, so its timers run as soon as they are scheduled. Both
    // the scene and the fixture hold it. A frame lasts a sixtieth of a second unless a test gives
    // another length, so 60 frames make one second.
    void SetUp() override {
        EngineFixture::SetUp();
        scene = runScene();
        node = Node::create();
        scene->addChild(node);
    }
    std::shared_ptr<Scene> scene;
    std::shared_ptr<Node> node;
};

TEST_F(SchedulerTest, ARepeatingTimerFiresOnceEveryIntervalWithTheTimeSinceItsLastCall) {
    std::vector<float> calls;
    node->schedule([&](float dt) { calls.push_back(dt); }, 1.0f, "clock");
    frames(59);
    EXPECT_TRUE(calls.empty());
    frames(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0], 1.0f, 1e-3f);
    // Another 240 frames are four seconds, which adds four calls to the first one.
    frames(240);
    EXPECT_EQ(calls.size(), 5u);
}

TEST_F(SchedulerTest, AZeroIntervalFiresEveryFrameWithTheFramesDt) {
    std::vector<float> calls;
    node->schedule([&](float dt) { calls.push_back(dt); }, 0.f, "each");
    frames(3, 0.02f);
    EXPECT_THAT(calls, ::testing::ElementsAre(0.02f, 0.02f, 0.02f));
}

TEST_F(SchedulerTest, DelayAndRepeatCountTheExtraCalls) {
    int calls = 0;
    // The arguments are interval, extra calls, delay and key. The first call comes after the delay
    // of 1 second, with no interval added, and the two extra ones at 1.5 and 2 seconds. That is
    // three calls by frame 120, after which the key is free again.
    node->schedule([&](float) { ++calls; }, 0.5f, 2, 1.0f, "thrice");
    frames(59);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    frames(60);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(node->isScheduled("thrice"));
    frames(120);
    EXPECT_EQ(calls, 3);
}

TEST_F(SchedulerTest, PausedForTwoSecondsATimerFiresNoExtraTimes) {
    int calls = 0;
    node->schedule([&](float) { ++calls; }, 1.0f, "clock");
    // After 1.5 seconds the timer has fired once and is halfway to its next call. That half has to
    // survive the pause.
    frames(90);
    EXPECT_EQ(calls, 1);
    node->pause();
    EXPECT_TRUE(engine().scheduler().isTargetPaused(node.get()));
    frames(120);
    EXPECT_EQ(calls, 1);
    node->resume();
    frames(30);  // the half second left before the pause
    EXPECT_EQ(calls, 2);
    frames(60);
    EXPECT_EQ(calls, 3);
}

TEST_F(SchedulerTest, ScheduleOnceByKeyFiresOnceAndCanBeCancelled) {
    int fired = 0, cancelled = 0;
    node->scheduleOnce([&](float) { ++fired; }, 0.5f, "once");
    node->scheduleOnce([&](float) { ++cancelled; }, 0.5f, "cancel");
    EXPECT_TRUE(node->isScheduled("once"));
    node->unschedule("cancel");
    EXPECT_FALSE(node->isScheduled("cancel"));
    frames(29);
    EXPECT_EQ(fired, 0);
    frames(1);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(node->isScheduled("once"));
    frames(120);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(cancelled, 0);
}

TEST_F(SchedulerTest, SchedulingAnExistingKeyKeepsOneTimer) {
    int calls = 0;
    node->schedule([&](float) { ++calls; }, 1.0f, "k");
    // The second call takes over the key together with its shorter interval, so one second gives 2
    // calls. Two separate timers would give 3, and the first one alone would give 1.
    node->schedule([&](float) { ++calls; }, 0.5f, "k");
    frames(60);
    EXPECT_EQ(calls, 2);
}

// Counts its per-frame updates and checks that they run before the timers of the same frame.
class Ticker : public Node {
public:
    void update(float) override { ++updates; }
    int updates = 0;
};

TEST_F(SchedulerTest, PerFrameUpdatesRunFirstAndStopWithTheTarget) {
    auto ticker = std::make_shared<Ticker>();
    scene->addChild(ticker);
    ticker->scheduleUpdate();
    std::vector<int> seen;
    // A null target means that no node's removal ends this timer. It captures locals of the test
    // by reference, so it has to be unscheduled by key before they go out of scope.
    engine().scheduler().schedule([&](float) { seen.push_back(ticker->updates); }, nullptr, 0.f,
                                  Scheduler::kRepeatForever, 0.f, "global", false);
    frames(2);
    // The timer sees the count already raised in its own frame. If timers ran before updates, it
    // would see 0 and 1.
    EXPECT_THAT(seen, ::testing::ElementsAre(1, 2));
    ticker->removeFromParent();
    frames(2);
    EXPECT_EQ(ticker->updates, 2);
    engine().scheduler().unschedule(nullptr, "global");
}

TEST_F(SchedulerTest, TimersAddedOrRemovedDuringTheUpdateAreSafe) {
    int added = 0, victim = 0;
    auto other = Node::create();
    scene->addChild(other);
    node->schedule(
        [&](float) {
            other->removeFromParent();  // cleanup unschedules it in the middle of the pass
            // These go to the very target whose timer is firing, so the scheduler's records change
            // while they are being walked.
            for (int i = 0; i < 40; ++i) node->schedule([&](float) { ++added; }, 0.f, "k" + std::to_string(i));
            // The timer removes itself while its callback is still running, so the callback must
            // stay intact until it returns.
            node->unschedule("adder");
        },
        0.f, "adder");
    other->schedule([&](float) { ++victim; }, 0.f, "victim");
    frames(1);
    // The victim was scheduled after the adder and would have fired later in the same pass, but a
    // removed timer must not be called. Timers added in a pass wait for the next frame, where each
    // of the 40 fires once.
    EXPECT_EQ(victim, 0);
    EXPECT_EQ(added, 0);
    frames(1);
    EXPECT_EQ(added, 40);
}

TEST_F(SchedulerTest, ANodeRemovingItselfFromItsTimerLivesUntilTheTimerReturns) {
    // A weak pointer can watch the node's lifetime without extending it. For the same reason the
    // callback uses a plain pointer: a captured shared pointer would keep the node alive and prove
    // nothing.
    std::weak_ptr<Node> watch = node;
    bool alive = false;
    Node* raw = node.get();
    node->scheduleOnce(
        [&, raw](float) {
            raw->removeFromParent();
            alive = !watch.expired();
        },
        0.f, "bye");
    // From here the scene is the node's owner, so the removal inside the callback gives up that
    // ownership while the node's own timer is running.
    node.reset();
    frames(1);
    EXPECT_TRUE(alive);
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace platform_core_tests
