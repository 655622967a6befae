// PhysicsTap.cpp: the tap query: the boxes holding the point are marked through the grid, then the
// scene is walked front to back, in reverse draw order, until a marked box or an opaque node that
// covers the point is met.
#include "platform/core/Node.h"
#include "platform/core/Physics.h"

namespace platform {

namespace {

enum class Found { Nothing, Body, Covered };

bool holds(const Rect& box, Vec2 p) {
    return p.x >= box.origin.x && p.x <= box.origin.x + box.size.width && p.y >= box.origin.y &&
           p.y <= box.origin.y + box.size.height;
}

}  // namespace

struct TapWalk {
    const PhysicsWorld* world;
    Vec2 point;
    uint64_t mark;
    PhysicsBody* hit = nullptr;

    // `parentOpacity` is the opacity the parent hands down, as the draw walk computes it.
    Found visit(const Node& node, const Affine& parentWorld, uint8_t parentOpacity) {
        if (!node.isVisible()) return Found::Nothing;
        const Affine here = parentWorld * node.nodeToParentTransform();
        const auto displayed = static_cast<uint8_t>(static_cast<unsigned>(node.getOpacity()) * parentOpacity / 255u);
        const uint8_t handedDown = node.isCascadeOpacityEnabled() ? displayed : 255;
        // Nothing here changes the tree, so the cached order can be walked as it is.
        const std::vector<Node*>& sorted = node.drawOrder();
        size_t i = sorted.size();
        for (; i > 0 && sorted[i - 1]->getLocalZOrder() >= 0; --i) {
            if (const Found f = visit(*sorted[i - 1], here, handedDown); f != Found::Nothing) return f;
        }
        if (PhysicsBody* body = node.getPhysicsBody(); body && body->isInWorld(*world) && body->tapMark_ == mark) {
            hit = body;
            return Found::Body;
        }
        if (node.paintsOver(Rect{point, Size{0, 0}}, here, displayed)) return Found::Covered;
        for (; i > 0; --i) {
            if (const Found f = visit(*sorted[i - 1], here, handedDown); f != Found::Nothing) return f;
        }
        return Found::Nothing;
    }
};

PhysicsBody* PhysicsWorld::queryTap(const Node& root, Vec2 p) const {
    const uint64_t mark = ++tapMark_;
    bool any = false;
    currentGrid().forEachNear(p, [&any, mark, p](PhysicsBody* b) {
        if (!holds(b->entry_.box, p)) return;
        b->tapMark_ = mark;
        any = true;
    });
    // With no box under the point the walk could only end on nothing or on a cover.
    if (!any) return nullptr;
    TapWalk walk{this, p, mark};
    const Affine above = root.getParent() ? root.getParent()->nodeToWorldTransform() : Affine{};
    walk.visit(root, above, 255);
    return walk.hit;
}

}  // namespace platform
