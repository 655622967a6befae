// PhysicsTest.cpp: which hit area a point query finds: depth, ties by join order, scale, and
// when bodies join and leave the world.
#include <gmock/gmock.h>

#include "EngineFixture.h"
#include "platform/core/Physics.h"
#include "platform/draw/Layer.h"

using namespace platform;

namespace platform_core_tests {
namespace {

class PhysicsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = runScene(true);
        world = scene->getPhysicsWorld();
    }
    Node* box(const std::string& name, Vec2 at, Size size, Node* parent = nullptr, float scale = 1.f) {
        auto n = Node::create();
        n->setName(name);
        n->setPosition(at);
        n->setScale(scale);
        n->setPhysicsBody(PhysicsBody::createBox(size));
        (parent ? parent : scene.get())->addChild(n);
        return n.get();
    }
    std::string hitAt(Vec2 p) const {
        PhysicsBody* b = world->queryPoint(p);
        return b ? b->getNode()->getName() : "none";
    }
    std::shared_ptr<Scene> scene;
    PhysicsWorld* world = nullptr;
};

TEST_F(PhysicsTest, TheDeepestBoxWinsAndOnEqualDepthTheLastJoined) {
    box("outer", {100, 100}, {100, 100});
    box("inner", {100, 100}, {20, 20});
    frames(1);
    EXPECT_EQ(hitAt({100, 100}), "outer");  // depth 50 against 10
    EXPECT_EQ(hitAt({105, 100}), "outer");
    EXPECT_EQ(hitAt({60, 100}), "outer");
    EXPECT_EQ(hitAt({200, 200}), "none");

    box("item", {300, 300}, {40, 40});
    frames(1);
    box("radar", {300, 300}, {40, 40});
    frames(1);
    EXPECT_EQ(hitAt({300, 300}), "radar");
    EXPECT_EQ(hitAt({310, 295}), "radar");

    std::vector<std::string> all;
    for (PhysicsBody* b : world->queryPointAll({300, 300})) all.push_back(b->getNode()->getName());
    EXPECT_THAT(all, ::testing::ElementsAre("radar", "item"));
}

// A tap reaches what is drawn in front, however deep a box behind it holds the point.
TEST_F(PhysicsTest, TapQueryTakesTheFrontMostVisibleBoxInDrawOrder) {
    auto tapAt = [this](Vec2 p) {
        PhysicsBody* b = world->queryTap(*scene, p);
        return b ? b->getNode()->getName() : std::string("none");
    };
    Node* board = box("board", {100, 100}, {200, 200});
    box("button", {100, 100}, {20, 20});  // added later at the same z: drawn over the board
    Node* behind = box("behind", {300, 100}, {20, 20});
    box("front", {300, 100}, {200, 200});
    behind->setLocalZOrder(1);  // now drawn over "front"
    Node* under = box("underParent", {0, 0}, {10, 10}, board);
    under->setLocalZOrder(-1);  // drawn before its parent: the parent's box is in front
    frames(1);
    EXPECT_EQ(hitAt({100, 100}), "board") << "the deepest box";
    EXPECT_EQ(tapAt({100, 100}), "button");
    EXPECT_EQ(tapAt({300, 100}), "behind");
    EXPECT_EQ(tapAt({500, 500}), "none");

    scene->getChildByName("button")->setVisible(false);
    EXPECT_EQ(tapAt({100, 100}), "board") << "a hidden button never answers, nor a box drawn before its parent";

    // An opaque page over everything hides every box under it; its own buttons still answer.
    auto page = LayerColor::create(Color4B{247, 247, 247, 255}, 1000, 1000);
    scene->addChild(page, 120);
    box("close", {300, 100}, {10, 10}, page.get());
    frames(1);
    EXPECT_EQ(tapAt({100, 100}), "none");
    EXPECT_EQ(tapAt({300, 100}), "close");
    page->setOpacity(128);  // still fading in: what is under it shows, and answers
    EXPECT_EQ(tapAt({100, 100}), "board");
}

TEST_F(PhysicsTest, EdgesCountAsInside) {
    box("b", {0, 0}, {10, 10});
    frames(1);
    EXPECT_EQ(hitAt({5, 5}), "b");
    EXPECT_EQ(hitAt({5.01f, 0}), "none");
}

TEST_F(PhysicsTest, BoxesFollowTheScaleRatioSinceAttachmentAndTheParentsScale) {
    Node* hint = box("hint", {0, 0}, {20, 20}, nullptr, 0.25f);
    frames(1);
    EXPECT_EQ(hitAt({9, 0}), "hint");  // attached at 0.25: the box is 20 wide as given
    hint->setScale(0.5f);
    EXPECT_EQ(hitAt({19, 0}), "hint");  // twice the scale: twice the box
    EXPECT_EQ(hitAt({21, 0}), "none");
    hint->setScale(0.125f);
    EXPECT_EQ(hitAt({6, 0}), "none");

    auto parent = Node::create();
    parent->setPosition(500, 500);
    parent->setScale(3.f);
    scene->addChild(parent);
    box("scaled", {10, 0}, {10, 10}, parent.get());
    frames(1);
    const Rect r = parent->getChildByName("scaled")->getPhysicsBody()->worldBox();
    EXPECT_NEAR(r.origin.x, 515.f, 1e-3f);
    EXPECT_NEAR(r.size.width, 30.f, 1e-3f);
    EXPECT_EQ(hitAt({544, 514}), "scaled");
}

TEST_F(PhysicsTest, ABodyJoinsAtTheNextStepAndLeavesAtOnce) {
    Node* b = box("b", {50, 50}, {10, 10});
    EXPECT_FALSE(b->getPhysicsBody()->isInWorld());
    EXPECT_EQ(hitAt({50, 50}), "none");
    frames(1);
    EXPECT_TRUE(b->getPhysicsBody()->isInWorld());
    EXPECT_EQ(hitAt({50, 50}), "b");

    auto keep = b->shared_from_this();
    b->removeFromParent();
    EXPECT_EQ(hitAt({50, 50}), "none");
    EXPECT_EQ(world->bodyCount(), 0u);
    EXPECT_FALSE(b->getPhysicsBody()->isInWorld());

    scene->addChild(keep);
    EXPECT_EQ(hitAt({50, 50}), "none");
    frames(1);
    EXPECT_EQ(hitAt({50, 50}), "b");
    const auto detached = keep->removePhysicsBody();
    EXPECT_EQ(hitAt({50, 50}), "none");
    EXPECT_EQ(detached->getNode(), nullptr);
}

TEST_F(PhysicsTest, ABodySetOnARunningNodeWaitsForTheStep) {
    auto n = Node::create();
    n->setName("late");
    scene->addChild(n);
    n->setPhysicsBody(PhysicsBody::createBox({4, 4}, 3));
    EXPECT_EQ(hitAt({0, 0}), "none");
    frames(1);
    EXPECT_EQ(hitAt({0, 0}), "late");
    EXPECT_EQ(n->getPhysicsBody()->getCategoryBitmask(), 3u);
}

TEST_F(PhysicsTest, TheWorldGoingFirstLeavesNoDanglingBodies) {
    auto survivor = Node::create();
    survivor->setPhysicsBody(PhysicsBody::createBox({4, 4}));
    scene->addChild(survivor);
    frames(1);
    engine().replaceScene(Scene::create());
    scene.reset();
    EXPECT_FALSE(survivor->getPhysicsBody()->isInWorld());
}

}  // namespace
}  // namespace platform_core_tests
