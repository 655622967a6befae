// NodeTest.cpp: draw order, opacity cascade, transforms and the enter/exit/cleanup lifecycle.
#include <gmock/gmock.h>

#include "EngineFixture.h"
#include "platform/core/Actions.h"
#include "platform/draw/Renderer.h"

using namespace platform;

namespace platform_core_tests {
namespace {

// Notes the order in which draw() is called, and the opacity it is handed.
class Recorder : public Node {
public:
    // The list is held by reference, so it has to outlive every draw of the node. The name set
    // here is what draw() writes into it.
    Recorder(std::vector<std::string>& out, std::string tag) : out_(out) { setName(std::move(tag)); }
    void draw(DrawContext&, const Affine&, uint8_t opacity) override {
        out_.push_back(getName());
        lastOpacity = opacity;
    }
    // Stays 0 until the first draw, and keeps the value of an earlier frame if a later one skips
    // the node.
    uint8_t lastOpacity = 0;

private:
    std::vector<std::string>& out_;
};

class NodeTest : public EngineFixture {
protected:
    std::shared_ptr<Recorder> make(const std::string& tag) { return std::make_shared<Recorder>(drawn, tag); }
    // Clearing first makes the list describe one frame only. The nodes' lastOpacity is not reset,
    // so read it only for nodes that this frame really drew.
    void draw() {
        drawn.clear();
        engine().drawFrame();
    }
    std::vector<std::string> drawn;
};

TEST_F(NodeTest, DrawsByZOrderThenOrderOfAddition) {
    auto scene = runScene();
    auto root = make("root");
    scene->addChild(root);
    // The children are added out of z-order on purpose. Those below 0 come before the parent
    // itself, the rest after it, and equal values keep the order of addition: b-1 and e-1, then
    // root, then a0, d0 and f at 0, then c2.
    root->addChild(make("a0"), 0);
    root->addChild(make("b-1"), -1);
    root->addChild(make("c2"), 2);
    root->addChild(make("d0"), 0);
    root->addChild(make("e-1"), -1);
    auto f = make("f");
    root->addChild(f);  // keeps its own z-order, 0
    draw();
    EXPECT_THAT(drawn, ::testing::ElementsAre("b-1", "e-1", "root", "a0", "d0", "f", "c2"));
}

TEST_F(NodeTest, ChangingZOrderReSortsAndPutsTheNodeAfterItsNewEquals) {
    auto scene = runScene();
    auto a = make("a"), b = make("b"), c = make("c");
    scene->addChild(a, 1);
    scene->addChild(b, 2);
    scene->addChild(c, 3);
    // This puts a level with c at 3. Although a was added first, the change counts as a new
    // arrival, so it goes behind c. With b at 0 the order becomes b, c, a.
    a->setLocalZOrder(3);
    b->setLocalZOrder(0);
    draw();
    EXPECT_THAT(drawn, ::testing::ElementsAre("b", "c", "a"));
    std::vector<std::string> sorted;
    // The sorted list can be compared with the drawn names directly because all three nodes are
    // leaves with a z-order of at least 0, and the scene itself records nothing.
    for (Node* n : scene->sortedChildren()) sorted.push_back(n->getName());
    EXPECT_EQ(sorted, drawn);
}

TEST_F(NodeTest, InvisibleSubtreesAreSkipped) {
    auto scene = runScene();
    auto hidden = make("hidden");
    // The child is visible in its own right. It is missing from the result because the draw never
    // goes down into a hidden parent.
    hidden->addChild(make("child"));
    hidden->setVisible(false);
    scene->addChild(hidden);
    scene->addChild(make("shown"));
    draw();
    EXPECT_THAT(drawn, ::testing::ElementsAre("shown"));
}

TEST_F(NodeTest, OpacityCascadesWhileTheParentCascades) {
    auto scene = runScene();
    auto parent = make("parent");
    auto child = make("child");
    auto grandchild = make("grandchild");
    scene->addChild(parent);
    parent->addChild(child);
    child->addChild(grandchild);
    // Opacities multiply on the 0 to 255 scale: the child gets 128 * 128 / 255, which is 64 in
    // whole numbers. The grandchild has no opacity set and so passes on the 64 it is handed.
    parent->setOpacity(128);
    child->setOpacity(128);
    draw();
    EXPECT_EQ(parent->lastOpacity, 128);
    EXPECT_EQ(child->lastOpacity, 64);
    EXPECT_EQ(grandchild->lastOpacity, 64);
    // The switch acts on what the child hands down, not on what it receives. The child still takes
    // its parent's 128 and stays at 64, while the grandchild starts again from its own 255.
    child->setCascadeOpacityEnabled(false);
    draw();
    EXPECT_EQ(child->lastOpacity, 64);
    EXPECT_EQ(grandchild->lastOpacity, 255);
}

TEST_F(NodeTest, TransformPlacesTheAnchorAtThePositionAndRotatesClockwise) {
    auto parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2.f);
    auto node = Node::create();
    node->setContentSize({20, 10});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(10, 0);
    parent->addChild(node);
    // The anchor (content centre) lands on the position, in the parent's space.
    const Vec2 centre = node->nodeToParentTransform().apply({10, 5});
    EXPECT_NEAR(centre.x, 10.f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.f, 1e-5f);
    // The parent's scale applies to the offset before its position is added: 100 + 2 * 10 = 120,
    // and 50 + 2 * 0 = 50.
    EXPECT_NEAR(node->getWorldPosition().x, 120.f, 1e-4f);
    EXPECT_NEAR(node->getWorldPosition().y, 50.f, 1e-4f);

    node->setRotation(90.f);
    // Measured from the anchor at (10, 5), this point is (10, 0). A clockwise quarter turn makes
    // that (0, -10), and adding the position (10, 0) gives (10, -10).
    const Vec2 right = node->nodeToParentTransform().apply({20, 5});  // content +x edge
    EXPECT_NEAR(right.x, 10.f, 1e-4f);
    EXPECT_NEAR(right.y, -10.f, 1e-4f);  // +x turned onto -y

    // The round trip runs while the node is still rotated and its parent scaled by 2, so the
    // inverse has to undo both.
    const Vec2 world = node->convertToWorldSpace({3, 4});
    const Vec2 back = node->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 3.f, 1e-4f);
    EXPECT_NEAR(back.y, 4.f, 1e-4f);

    node->setRotation(0.f);
    // The box is in the parent's space: the position (10, 0) less the anchor offset (10, 5) gives
    // the origin (0, -5). The width is 20 and not 40, as the parent's own scale is left out.
    const Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.origin.x, 0.f, 1e-5f);
    EXPECT_NEAR(box.origin.y, -5.f, 1e-5f);
    EXPECT_NEAR(box.size.width, 20.f, 1e-5f);
}

TEST_F(NodeTest, EnteringAndLeavingARunningSceneWalksTheSubtree) {
    auto scene = runScene();
    auto parent = Node::create();
    auto child = Node::create();
    // Joining a parent that is outside any running scene does not start the child. It starts only
    // when the parent enters the scene.
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(child->isRunning());
    EXPECT_EQ(child->getScene(), scene.get());
    parent->removeFromParent();
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(parent->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeTest, CleanupStopsActionsTimersAndListenersOfTheWholeSubtree) {
    auto scene = runScene();
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    int ticks = 0, events = 0;
    child->runAction(RepeatForever::create(FadeTo::create(1.f, 0)));
    child->schedule([&](float) { ++ticks; }, 0.f, "tick");
    // Passing the child as the last argument ties the listener to that node, which is how the
    // node's cleanup can find and remove it.
    engine().events().addCustomEventListener(
        "ping", [&](EventCustom*) { ++events; }, child.get());
    // Counted with the new listener included, so the check after cleanup expects exactly one less,
    // whatever other listeners the engine holds.
    const size_t listeners = engine().events().listenerCount();

    parent->removeFromParent(false);  // no cleanup: everything stays, only the node leaves
    EXPECT_EQ(child->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(child->isScheduled("tick"));
    scene->addChild(parent);
    // The action, the timer and the listener all belong to the child, so removing them shows that
    // cleanup goes below the node being removed.
    parent->removeFromParent(true);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("tick"));
    EXPECT_EQ(engine().events().listenerCount(), listeners - 1);
    ticks = 0;
    frames(10);
    engine().events().dispatchCustomEvent("ping");
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(events, 0);
}

TEST_F(NodeTest, TheChildListCopyKeepsRemovedNodesAlive) {
    auto scene = runScene();
    scene->addChild(Node::create());
    scene->addChild(Node::create());
    // This takes a separate list of shared pointers, so clearing the scene's own list neither
    // changes it nor destroys the nodes.
    const auto copy = scene->getChildren();
    scene->removeAllChildren();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Looping by reference matters: a copied pointer would raise the use count to 2 and break the
    // check that the scene has let go.
    for (const auto& n : copy) {
        EXPECT_EQ(n.use_count(), 1);
        EXPECT_EQ(n->getParent(), nullptr);
        EXPECT_FALSE(n->isRunning());
    }
}

TEST_F(NodeTest, NodesOutlivingTheEngineDieQuietly) {
    auto scene = runScene();
    auto node = Node::create();
    scene->addChild(node);
    node->runAction(FadeOut::create(1.f));
    node->schedule([](float) {}, 0.f, "k");
    // The test still holds the scene and the node, with an action and a timer attached, so both
    // outlive the engine. The resets below then run their destructors when there is no engine to
    // call.
    Engine::destroy();
    EXPECT_FALSE(Engine::exists());
    EXPECT_FALSE(node->isRunning());
    node.reset();
    scene.reset();
}

}  // namespace
}  // namespace platform_core_tests
