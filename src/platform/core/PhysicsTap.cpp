// PhysicsTap.cpp: the tap query: the scene walked front to back, in reverse draw order, until a
// box holds the point or an opaque node covers it.
#include "platform/core/Node.h"
#include "platform/core/Physics.h"

namespace platform {

namespace {

enum class Found { Nothing, Body, Covered };

bool holds(const Rect& box, Vec2 p) {
    return p.x >= box.origin.x && p.x <= box.origin.x + box.size.width && p.y >= box.origin.y &&
           p.y <= box.origin.y + box.size.height;
}

struct TapWalk {
    const PhysicsWorld* world;
    Vec2 point;
    PhysicsBody* hit = nullptr;

    // `parentOpacity` is the opacity the parent hands down, as the draw walk computes it.
    Found visit(const Node& node, const Affine& parentWorld, uint8_t parentOpacity) {
        if (!node.isVisible()) return Found::Nothing;
        const Affine here = parentWorld * node.nodeToParentTransform();
        const auto displayed = static_cast<uint8_t>(static_cast<unsigned>(node.getOpacity()) * parentOpacity / 255u);
        const uint8_t handedDown = node.isCascadeOpacityEnabled() ? displayed : 255;
        const std::vector<Node*> sorted = node.sortedChildren();
        size_t i = sorted.size();
        for (; i > 0 && sorted[i - 1]->getLocalZOrder() >= 0; --i) {
            if (const Found f = visit(*sorted[i - 1], here, handedDown); f != Found::Nothing) return f;
        }
        if (PhysicsBody* body = node.getPhysicsBody(); body && body->isInWorld(*world)) {
            if (holds(body->worldBox(), point)) {
                hit = body;
                return Found::Body;
            }
        }
        if (node.paintsOver(Rect{point, Size{0, 0}}, here, displayed)) return Found::Covered;
        for (; i > 0; --i) {
            if (const Found f = visit(*sorted[i - 1], here, handedDown); f != Found::Nothing) return f;
        }
        return Found::Nothing;
    }
};

}  // namespace

PhysicsBody* PhysicsWorld::queryTap(const Node& root, Vec2 p) const {
    TapWalk walk{this, p};
    const Affine above = root.getParent() ? root.getParent()->nodeToWorldTransform() : Affine{};
    walk.visit(root, above, 255);
    return walk.hit;
}

}  // namespace platform
