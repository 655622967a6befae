// PhysicsWorld.cpp: pending and joined bodies, and the deepest-box point query over the grid.
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/Physics.h"

namespace platform {

// Takes bodies in two stages: addBody parks a body in pending_, and the next update moves it into
// bodies_ and the grid, so queries cannot find it before then. Bodies are held by plain pointer
// and not owned; each points back through world_, which removal and destruction clear. Both point
// queries go through currentGrid, which refreshes the grid from bodies_ before the boxes in entry_
// are read.
PhysicsWorld::~PhysicsWorld() {
    for (PhysicsBody* b : bodies_) b->world_ = nullptr, b->joined_ = false;
    for (PhysicsBody* b : pending_) b->world_ = nullptr, b->joined_ = false;
}

void PhysicsWorld::addBody(PhysicsBody* body) {
    if (!body) return;
    if (body->world_ == this) return;
    // A body belongs to one world at a time, so it leaves the old world's lists and grid before
    // world_ is overwritten.
    if (body->world_) body->world_->removeBody(body);
    body->world_ = this;
    body->joined_ = false;
    pending_.push_back(body);
}

void PhysicsWorld::removeBody(PhysicsBody* body) {
    if (!body || body->world_ != this) return;
    // A body that is still pending was not put into the grid yet.
    if (body->joined_) grid_.remove(body);
    std::erase(bodies_, body);
    std::erase(pending_, body);
    body->world_ = nullptr;
    body->joined_ = false;
}

void PhysicsWorld::update() {
    for (PhysicsBody* b : pending_) {
        b->joined_ = true;
        b->joinOrder_ = nextJoin_++;
        // Drops any mark from before this join, so it cannot pass for the number of a later tap.
        b->tapMark_ = 0;
        bodies_.push_back(b);
        grid_.add(b);
    }
    pending_.clear();
}

void PhysicsWorld::bodyMoved(PhysicsBody* body) {
    if (body->joined_) grid_.moved(body);
}

const BodyGrid& PhysicsWorld::currentGrid() const {
    grid_.refresh(bodies_);
    return grid_;
}

namespace {
struct Hit {
    PhysicsBody* body;
    float depth;
    uint64_t joinOrder;
};

// Deeper first; on equal depth the body that joined later.
bool before(const Hit& l, const Hit& r) {
    // Join numbers differ within a world, so ties are settled the same way whatever order the grid
    // visits bodies in.
    return l.depth != r.depth ? l.depth > r.depth : l.joinOrder > r.joinOrder;
}

// How deeply `box` holds `p` (the distance to its nearest edge), or nothing when it does not.
std::optional<float> depthIn(const Rect& box, Vec2 p) {
    const float halfW = box.size.width * 0.5f, halfH = box.size.height * 0.5f;
    const float dx = p.x - (box.origin.x + halfW), dy = p.y - (box.origin.y + halfH);
    // A 100 by 40 box at (0,0) holds (90,20) with depthX 50 - 40 = 10 and depthY 20 - 0 = 20, so
    // the depth is 10. A point on the edge counts as held, at depth 0.
    const float depthX = halfW - std::fabs(dx), depthY = halfH - std::fabs(dy);
    if (depthX >= 0.f && depthY >= 0.f) return std::min(depthX, depthY);
    return std::nullopt;
}
}  // namespace

std::vector<PhysicsBody*> PhysicsWorld::queryPointAll(Vec2 p) const {
    std::vector<Hit> hits;
    currentGrid().forEachNear(p, [&hits, p](PhysicsBody* b) {
        if (const auto depth = depthIn(b->entry_.box, p)) hits.push_back({b, *depth, b->joinOrder_});
    });
    std::sort(hits.begin(), hits.end(), before);
    std::vector<PhysicsBody*> out;
    out.reserve(hits.size());
    for (const Hit& h : hits) out.push_back(h.body);
    return out;
}

PhysicsBody* PhysicsWorld::queryPoint(Vec2 p) const {
    std::optional<Hit> best;
    currentGrid().forEachNear(p, [&best, p](PhysicsBody* b) {
        if (const auto depth = depthIn(b->entry_.box, p)) {
            const Hit hit{b, *depth, b->joinOrder_};
            // Uses the same order as queryPointAll, so the result is that list's first entry
            // without the sort.
            if (!best || before(hit, *best)) best = hit;
        }
    });
    return best ? best->body : nullptr;
}

}  // namespace platform
