// NodeTransformTest.cpp: the cached local and world transforms follow every change at once: a
// moved, scaled or rotated parent carries its children's world positions and hit areas along in
// the same frame, as does a change of parent; draw order follows z-order changes.
#include <gtest/gtest.h>

#include <functional>

#include "EngineFixture.h"
#include "platform/core/Physics.h"

using namespace platform;

namespace platform_core_tests {
namespace {

// Compares each axis to within a thousandth, since scaling and rotation leave small rounding
// errors. The label tells which step or case failed.
void expectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

class NodeTransformTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The flag asks for a scene with a physics world, which hitAt() needs.
        scene = runScene(true);
        auto p = Node::create();
        p->setPosition(100, 100);
        scene->addChild(p);
        // Plain pointers are enough while the scene owns the parent and the parent owns the child.
        // A test that detaches either one must first take a shared pointer.
        parent = p.get();
        auto c = Node::create();
        c->setName("child");
        c->setPosition(10, 0);
        // The box is centred on the child, so it reaches 2 units each way at scale 1. That is
        // small enough for the old and new places in the cases below not to overlap.
        c->setPhysicsBody(PhysicsBody::createBox({4, 4}));
        parent->addChild(c);
        child = c.get();
        frames(1);  // the body joins the world
    }
    // Takes a point in world space and gives the name of the node whose body is found there, or
    // "none" if no box holds it.
    std::string hitAt(Vec2 p) const {
        const PhysicsBody* b = scene->getPhysicsWorld()->queryPoint(p);
        return b ? b->getNode()->getName() : "none";
    }
    std::shared_ptr<Scene> scene;
    Node* parent = nullptr;
    Node* child = nullptr;
};

struct ParentChange {
    const char* what;
    std::function<void(Node&)> change;
    Vec2 childWorld;  // where the child's anchor (10, 0 in the parent) lands
};

TEST_F(NodeTransformTest, AChangedParentMovesItsChildAndItsHitAreaAtOnce) {
    // The child sits at (10, 0) in a parent at (100, 100). Scaling by 3 gives 100 + 3 * 10 = 130.
    // A clockwise quarter turn makes the offset (0, -10), hence (100, 90). A centred anchor in a
    // 20 by 20 parent takes (10, 10) off the offset and lands on the same point.
    const ParentChange cases[] = {
        {"moved", [](Node& n) { n.setPosition(200, 50); }, {210, 50}},
        {"scaled", [](Node& n) { n.setScale(3.f); }, {130, 100}},
        {"scaled on one axis", [](Node& n) { n.setScaleX(2.f); }, {120, 100}},
        {"rotated a quarter clockwise", [](Node& n) { n.setRotation(90.f); }, {100, 90}},
        {"anchor moved",
         [](Node& n) {
             n.setContentSize({20, 20});
             n.setAnchorPoint({0.5f, 0.5f});
         },
         {100, 90}},
    };
    for (const ParentChange& c : cases) {
        // Each case starts from the same parent, so no change carries over into the next. The
        // content size is not put back, but it has no effect while the anchor is (0, 0).
        parent->setPosition(100, 100);
        parent->setScale(1.f);
        parent->setRotation(0.f);
        parent->setAnchorPoint({0, 0});
        expectNear(child->getWorldPosition(), {110, 100}, "reset");
        ASSERT_EQ(hitAt({110, 100}), "child");  // read now, so the old transform is cached
        c.change(*parent);
        expectNear(child->getWorldPosition(), c.childWorld, c.what);
        expectNear(child->convertToWorldSpace({0, 0}), c.childWorld, c.what);
        EXPECT_EQ(hitAt(c.childWorld), "child") << c.what << ": the hit area moved in the same frame";
        // A case that left the child where it was would rightly still be hit at the old point, so
        // the "none" check is made only when the place differs.
        if (c.childWorld != Vec2{110, 100}) {
            EXPECT_EQ(hitAt({110, 100}), "none") << c.what;
        }
    }
}

TEST_F(NodeTransformTest, AChangeHigherUpReachesEveryLevelBelow) {
    auto grandchild = Node::create();
    grandchild->setPosition(0, 5);
    child->addChild(grandchild);
    expectNear(grandchild->getWorldPosition(), {110, 105}, "before");
    // Moves the top of the chain, two levels above the child. The grandchild's cached world
    // position has to be dropped too: (110, 105) becomes (10, 5).
    scene->setPosition(-100, -100);
    expectNear(grandchild->getWorldPosition(), {10, 5}, "after the scene moved");
    child->setScale(2.f);  // scales what lies inside the child, not the child's own place
    // The child stays at (10, 0) in world space and the grandchild's offset (0, 5) doubles to (0,
    // 10), which gives (10, 10).
    expectNear(grandchild->getWorldPosition(), {10, 10}, "after the child grew");
}

TEST_F(NodeTransformTest, AChildTakenToAnotherParentFollowsTheNewOne) {
    expectNear(child->getWorldPosition(), {110, 100}, "first parent");
    auto other = Node::create();
    other->setPosition(300, 0);
    scene->addChild(other);
    // The parent may hold the last shared pointer to the child, so one is taken here before the
    // removal. Without it the child could be destroyed before it is added again.
    const auto keep = child->shared_from_this();
    child->removeFromParent(false);
    // With no parent, the node's own position is its world position. The value cached under the
    // first parent must not survive the removal.
    expectNear(child->getWorldPosition(), {10, 0}, "without a parent");
    other->addChild(keep);
    expectNear(child->getWorldPosition(), {310, 0}, "second parent");
}

TEST_F(NodeTransformTest, WithoutRotationTheTransformIsExact) {
    parent->setScale(0.33f);
    parent->setPosition(0.1f, 0.7f);
    const Affine& t = parent->nodeToParentTransform();
    // These are exact comparisons on purpose: an unrotated node must get true zeros and its scale
    // and position unchanged, with no rounding from sines and cosines.
    EXPECT_EQ(t.b, 0.f);
    EXPECT_EQ(t.c, 0.f);
    EXPECT_EQ(t.a, 0.33f);
    EXPECT_EQ(t.tx, 0.1f);
}

TEST_F(NodeTransformTest, DrawOrderFollowsAddingRemovingAndZOrderChanges) {
    auto a = Node::create(), b = Node::create(), c = Node::create();
    scene->addChild(a, 2);
    scene->addChild(b, 1);
    // Reads the scene's sorted list afresh on each call and leaves out the fixture's parent node,
    // which is a child of the same scene.
    const auto order = [&] {
        std::vector<Node*> nodes;
        for (Node* n : scene->sortedChildren())
            if (n != parent) nodes.push_back(n);
        return nodes;
    };
    EXPECT_EQ(order(), (std::vector<Node*>{b.get(), a.get()}));
    scene->addChild(c, 1);
    EXPECT_EQ(order(), (std::vector<Node*>{b.get(), c.get(), a.get()}));
    // Each change follows a read of the sorted list, so a list kept from the last read would show
    // up as a wrong order.
    b->setLocalZOrder(3);
    EXPECT_EQ(order(), (std::vector<Node*>{c.get(), a.get(), b.get()}));
    scene->removeChild(a.get());
    EXPECT_EQ(order(), (std::vector<Node*>{c.get(), b.get()}));
}

}  // namespace
}  // namespace platform_core_tests
