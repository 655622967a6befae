// ActionsTest.cpp: action timings, carried-over time, exact end values and the action manager's
// safety when actions or their targets go away mid-step.
#include <gmock/gmock.h>

#include "EngineFixture.h"
#include "platform/core/Actions.h"
#include "platform/draw/Animate.h"
#include "platform/draw/Sprite.h"
#include "support/ParamNames.h"

using namespace platform;

namespace platform_core_tests {
namespace {

// Drives actions by hand-stepped time: a test puts a node or sprite under a running scene, hands
// it an action, moves time on with frames(count, step), then reads the opacity, transform, sprite
// frame or a callback's counter. The counts given without a step length fit 1/60 s, so 30 frames
// see out a 0.5 s action. Callbacks write to locals captured by reference, so those locals must
// outlive the frames that run them. Sprite animations have their own fixture near the end, which
// builds frames without a texture.
class ActionsTest : public EngineFixture {};

// Pairs a step length with the number of steps that add up to 1.5 s, such as 15 steps of 0.1 s. A
// new rate needs both values to agree, because the test checks the frame before the end as well as
// the end.
struct FrameRate {
    float dt;
    int framesFor1_5s;
};

class SequenceTiming : public EngineFixture, public ::testing::WithParamInterface<FrameRate> {};

// At 0.1 s a step the first fade ends inside the eighth step with 0.05 s to spare. Unless that
// time goes to the second fade, the sequence needs 16 steps and not 15.
TEST_P(SequenceTiming, TwoFadesThenCallbackFinishAtExactlyOneAndAHalfSeconds) {
    auto scene = runScene();
    auto node = Node::create();
    scene->addChild(node);
    int calls = 0;
    node->runAction(
        Sequence::create({FadeTo::create(0.75f, 0), FadeTo::create(0.75f, 255), CallFunc::create([&] { ++calls; })}));
    frames(GetParam().framesFor1_5s - 1, GetParam().dt);
    EXPECT_EQ(calls, 0);
    EXPECT_LT(node->getOpacity(), 255);
    frames(1, GetParam().dt);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // Running on past the end shows that a finished sequence does not fire its callback again.
    frames(30, GetParam().dt);
    EXPECT_EQ(calls, 1);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, SequenceTiming,
                         ::testing::Values(FrameRate{1.f / 60.f, 90}, FrameRate{1.f / 30.f, 45}, FrameRate{0.25f, 6},
                                           FrameRate{0.1f, 15}),
                         [](const auto& info) {
                             // Adding 0.5 before the cast rounds to the nearest whole number, so a
                             // quotient just under 60 still gives 60.
                             return testsupport::testName(static_cast<int>(1.f / info.param.dt + 0.5f), "fps");
                         });

TEST_F(ActionsTest, TimeLeftByOneActionCarriesIntoTheNext) {
    auto scene = runScene();
    auto node = Node::create();
    scene->addChild(node);
    node->runAction(Sequence::create({FadeTo::create(0.75f, 0), FadeTo::create(0.75f, 255)}));
    // One step of 1 s outlasts the first 0.75 s fade, leaving 0.25 s for the second: 255 * 0.25 /
    // 0.75 = 85.
    frames(1, 1.0f);
    // 0.25 s into the second fade, from 0 towards 255.
    EXPECT_EQ(node->getOpacity(), 85);
}

TEST_F(ActionsTest, InstantActionsRunAsSoonAsReached) {
    auto scene = runScene();
    auto node = Node::create();
    scene->addChild(node);
    std::vector<int> order;
    node->runAction(
        Sequence::create({CallFunc::create([&] { order.push_back(1); }), CallFunc::create([&] { order.push_back(2); }),
                          FadeTo::create(0.5f, 0), CallFunc::create([&] { order.push_back(3); })}));
    frames(1, 0.01f);
    EXPECT_THAT(order, ::testing::ElementsAre(1, 2));
    // Completes the 0.5 s fade begun with the earlier 0.01 s, and the callback behind it has to
    // run in this same step.
    frames(1, 0.49f);
    EXPECT_THAT(order, ::testing::ElementsAre(1, 2, 3));
}

TEST_F(ActionsTest, MovesScalesAndFadesEndExactlyOnTheirTargets) {
    auto scene = runScene();
    auto node = Node::create();
    scene->addChild(node);
    // With uneven start values, adding the full difference to the start may miss the target by a
    // rounding error. The comparisons below are exact, so the last step has to land on the target
    // itself.
    node->setPosition(0.1f, 0.7f);
    node->setScale(0.3f);
    node->setOpacity(3);
    node->runAction(MoveTo::create(0.7f, {123.456f, -98.7f}));
    node->runAction(ScaleTo::create(0.7f, 1.37f, 0.21f));
    node->runAction(FadeTo::create(0.7f, 201));
    frames(42);
    EXPECT_EQ(node->getPosition(), Vec2(123.456f, -98.7f));
    EXPECT_EQ(node->getScaleX(), 1.37f);
    EXPECT_EQ(node->getScaleY(), 0.21f);
    EXPECT_EQ(node->getOpacity(), 201);
}

TEST_F(ActionsTest, AZeroDurationActionCompletesOnItsFirstStep) {
    auto scene = runScene();
    auto node = Node::create();
    scene->addChild(node);
    node->runAction(FadeOut::create(0.f));
    // Duration and step are both zero, so elapsed time over duration would be 0 / 0; the action
    // must count as complete without relying on that division.
    frames(1, 0.f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, ElasticEaseStartsAtZeroEndsAtOneAndOvershootsBetween) {
    EXPECT_EQ(EaseElasticOut::ease(0.f, 0.3f), 0.f);
    // The bare formula gives about 1.0005 here, so the end value has to be set exactly or a
    // finished scale would stay slightly off.
    EXPECT_EQ(EaseElasticOut::ease(1.f, 0.3f), 1.f);
    float peak = 0.f;
    for (int i = 1; i < 100; ++i) peak = std::max(peak, EaseElasticOut::ease(i / 100.f, 0.3f));
    EXPECT_GT(peak, 1.f);
    // The 0.075 is a quarter of the 0.3 period. The sine comes to 0.5, so the expected value is
    // 0.5 / 32 + 1 = 1.015625, already past the target halfway through.
    EXPECT_NEAR(EaseElasticOut::ease(0.5f, 0.3f), std::pow(2.f, -5.f) * std::sin((0.5f - 0.075f) * 2 * M_PI / 0.3f) + 1,
                1e-6);

    auto scene = runScene();
    auto node = Node::create();
    scene->addChild(node);
    node->setScale(0.f);
    node->runAction(EaseElasticOut::create(ScaleTo::create(0.5f, 0.8f)));
    frames(30);
    EXPECT_EQ(node->getScale(), 0.8f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RepeatForeverKeepsRestartingWithTheTimeLeftOver) {
    auto scene = runScene();
    auto node = Node::create();
    scene->addChild(node);
    int rounds = 0;
    node->runAction(
        RepeatForever::create(Sequence::create({RotateBy::create(0.5f, 90.f), CallFunc::create([&] { ++rounds; })})));
    frames(1, 1.25f);  // two whole rounds in one step would be skipped; one restart a step
    frames(600);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // The 600 frames last 10 s, which is twenty rounds of 0.5 s.
    EXPECT_GE(rounds, 20);
    frames(30);
    const int before = rounds;
    frames(30);
    // Thirty frames are one round long, so exactly one more callback falls in them wherever in a
    // round the count was taken.
    EXPECT_EQ(rounds, before + 1);
}

TEST_F(ActionsTest, ANodeRemovingItselfFromItsCallbackLivesUntilTheCallbackReturns) {
    auto scene = runScene();
    std::weak_ptr<Node> watch;
    bool aliveAfterRemoval = false;
    {
        auto node = Node::create();
        watch = node;
        scene->addChild(node);
        // The callback captures a raw pointer because a captured shared_ptr would itself keep the
        // node alive and hide what is being tested. Once the block closes, the local owner is gone
        // too.
        Node* raw = node.get();
        node->runAction(Sequence::create({CallFunc::create([&, raw] {
                                              raw->removeFromParent();
                                              // Read while the callback is still running, after
                                              // the scene has let go of the node, so something
                                              // else must be holding it until the step is over.
                                              aliveAfterRemoval = !watch.expired();
                                          }),
                                          FadeOut::create(1.f)}));
    }
    frames(1);
    EXPECT_TRUE(aliveAfterRemoval);
    EXPECT_TRUE(watch.expired());
    frames(60);  // the rest of the sequence never reaches the dead node
}

TEST_F(ActionsTest, ActionsOfACleanedUpTargetNeverRunAgain) {
    auto scene = runScene();
    auto node = Node::create();
    scene->addChild(node);
    int calls = 0;
    node->runAction(
        RepeatForever::create(Sequence::create({FadeTo::create(0.1f, 10), CallFunc::create([&] { ++calls; })})));
    frames(12);
    const int seen = calls;
    EXPECT_GT(seen, 0);
    // The local shared_ptr still owns the node, so the callbacks must stop because of the removal
    // and not because the node died.
    node->removeFromParent();
    frames(60);
    EXPECT_EQ(calls, seen);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, ActionsAddedOrRemovedDuringTheUpdateAreSafe) {
    auto scene = runScene();
    auto node = Node::create();
    scene->addChild(node);
    Action* doomed = node->runAction(FadeTo::create(1.f, 0));
    int added = 0;
    node->runAction(CallFunc::create([&] {
        node->stopAction(doomed);
        // Fifty additions in the middle of a step can make a container grow while it is being
        // walked, which would break iterators or references held across the callback.
        for (int i = 0; i < 50; ++i) node->runAction(CallFunc::create([&] { ++added; }));
    }));
    frames(1);
    EXPECT_EQ(added, 0);  // new actions start on the next frame
    // Taken after the fade was stopped; an unchanged value one frame later shows that it no longer
    // runs.
    const uint8_t opacity = node->getOpacity();
    frames(1);
    EXPECT_EQ(node->getOpacity(), opacity);
    EXPECT_EQ(added, 50);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, AnActionOnAPausedNodeStartsPausedAndResumes) {
    auto scene = runScene();
    auto node = Node::create();
    scene->addChild(node);
    node->pause();
    node->runAction(FadeOut::create(0.5f));
    // Twice the length of the fade passes while paused, so an opacity still at 255 means the
    // action did not advance.
    frames(60);
    EXPECT_EQ(node->getOpacity(), 255);
    node->resume();
    frames(30);
    EXPECT_EQ(node->getOpacity(), 0);
}

class AnimateTest : public EngineFixture {
protected:
    // Each frame is a separate object, so tests can tell them apart by comparing pointers although
    // their rectangles are equal.
    std::vector<std::shared_ptr<SpriteFrame>> makeFrames(int n) {
        std::vector<std::shared_ptr<SpriteFrame>> frames;
        for (int i = 0; i < n; ++i)
            frames.push_back(SpriteFrame::create(nullptr, {{0, 0}, {4, 4}}, "f" + std::to_string(i)));
        return frames;
    }
};

TEST_F(AnimateTest, ShowsEachFrameInTurnAndEndsOnTheLast) {
    auto scene = runScene();
    auto sprite = Sprite::create();
    scene->addChild(sprite);
    const auto frameList = makeFrames(4);
    auto animation = Animation::createWithSpriteFrames(frameList, 0.25f, 2);  // 2 s in all
    auto animate = Animate::create(animation);
    sprite->runAction(animate);
    const int expected[] = {0, 1, 2, 3, 0, 1, 2, 3};
    for (int step = 0; step < 8; ++step) {
        // Half a frame's time before the check and half after it puts each reading in the middle
        // of a frame, away from the switch. Step 4 reads at 1.125 s, which is frame 0 of the
        // second loop.
        frames(1, 0.125f);
        EXPECT_EQ(animate->currentFrameIndex(), expected[step]) << "at step " << step;
        EXPECT_EQ(sprite->getSpriteFrame(), frameList[static_cast<size_t>(expected[step])]);
        frames(1, 0.125f);
    }
    EXPECT_EQ(sprite->getSpriteFrame(), frameList[3]);
}

// Thirty frames last 0.5 s, past the 0.3 s that three frames of 0.1 s take, so the sprite is
// checked after the animation has ended, once for each setting.
TEST_F(AnimateTest, PutsTheOriginalFrameBackOnlyWhenAsked) {
    auto scene = runScene();
    const auto frameList = makeFrames(3);
    const auto original = SpriteFrame::create(nullptr, {{0, 0}, {4, 4}}, "original");
    for (const bool restore : {false, true}) {
        auto sprite = Sprite::createWithSpriteFrame(original);
        scene->addChild(sprite);
        auto animation = Animation::createWithSpriteFrames(frameList, 0.1f);
        animation->restoreOriginalFrame = restore;
        sprite->runAction(Animate::create(animation));
        frames(30);
        EXPECT_EQ(sprite->getSpriteFrame(), restore ? original : frameList[2]) << "restore " << restore;
    }
}

}  // namespace
}  // namespace platform_core_tests
