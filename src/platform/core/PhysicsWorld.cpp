// PhysicsWorld.cpp: pending and joined bodies, and the deepest-box point query.
#include <algorithm>
#include <cmath>

#include "platform/core/Physics.h"

namespace platform {

PhysicsWorld::~PhysicsWorld() {
    for (PhysicsBody* b : bodies_) b->world_ = nullptr, b->joined_ = false;
    for (PhysicsBody* b : pending_) b->world_ = nullptr, b->joined_ = false;
}

void PhysicsWorld::addBody(PhysicsBody* body) {
    if (!body) return;
    if (body->world_ == this) return;
    if (body->world_) body->world_->removeBody(body);
    body->world_ = this;
    body->joined_ = false;
    pending_.push_back(body);
}

void PhysicsWorld::removeBody(PhysicsBody* body) {
    if (!body || body->world_ != this) return;
    std::erase(bodies_, body);
    std::erase(pending_, body);
    body->world_ = nullptr;
    body->joined_ = false;
}

void PhysicsWorld::update() {
    for (PhysicsBody* b : pending_) {
        b->joined_ = true;
        b->joinOrder_ = nextJoin_++;
        bodies_.push_back(b);
    }
    pending_.clear();
}

namespace {
struct Hit {
    PhysicsBody* body;
    float depth;
    uint64_t joinOrder;
};

// Deeper first; on equal depth the body that joined later.
bool before(const Hit& l, const Hit& r) {
    return l.depth != r.depth ? l.depth > r.depth : l.joinOrder > r.joinOrder;
}
}  // namespace

std::vector<PhysicsBody*> PhysicsWorld::queryPointAll(Vec2 p) const {
    std::vector<Hit> hits;
    for (PhysicsBody* b : bodies_) {
        const Rect box = b->worldBox();
        const float halfW = box.size.width * 0.5f, halfH = box.size.height * 0.5f;
        const float dx = p.x - (box.origin.x + halfW), dy = p.y - (box.origin.y + halfH);
        const float depthX = halfW - std::fabs(dx), depthY = halfH - std::fabs(dy);
        if (depthX >= 0.f && depthY >= 0.f) hits.push_back({b, std::min(depthX, depthY), b->joinOrder_});
    }
    std::sort(hits.begin(), hits.end(), before);
    std::vector<PhysicsBody*> out;
    out.reserve(hits.size());
    for (const Hit& h : hits) out.push_back(h.body);
    return out;
}

PhysicsBody* PhysicsWorld::queryPoint(Vec2 p) const {
    const std::vector<PhysicsBody*> all = queryPointAll(p);
    return all.empty() ? nullptr : all.front();
}

}  // namespace platform
