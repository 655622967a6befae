// PhysicsBody.cpp: a static box hit area and where it lies in the world right now.
#include <cmath>

#include "platform/core/Node.h"
#include "platform/core/Physics.h"

namespace platform {

std::unique_ptr<PhysicsBody> PhysicsBody::createBox(Size size, uint32_t category) {
    auto body = std::make_unique<PhysicsBody>();
    body->size_ = size;
    body->category_ = category;
    return body;
}

namespace {
// How much the node has grown on one axis since the box was attached; a box attached at scale 0
// has no ratio to follow and keeps its own size.
float scaleRatio(float now, float atAttach) {
    return atAttach != 0.f ? std::fabs(now / atAttach) : 1.f;
}
}  // namespace

Rect PhysicsBody::worldBox() const {
    if (!node_) return {{0, 0}, size_};
    const Vec2 centre = node_->getWorldPosition();
    float parentScaleX = 1.f, parentScaleY = 1.f;
    if (const Node* parent = node_->getParent()) {
        const Affine t = parent->nodeToWorldTransform();
        parentScaleX = std::sqrt(t.a * t.a + t.b * t.b);
        parentScaleY = std::sqrt(t.c * t.c + t.d * t.d);
    }
    const float halfW = size_.width * 0.5f * scaleRatio(node_->getScaleX(), attachScaleX_) * parentScaleX;
    const float halfH = size_.height * 0.5f * scaleRatio(node_->getScaleY(), attachScaleY_) * parentScaleY;
    return {{centre.x - halfW, centre.y - halfH}, {halfW * 2.f, halfH * 2.f}};
}

}  // namespace platform
