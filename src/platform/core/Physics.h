// Physics.h: static box hit areas and two point queries: the deepest box (what the board's probes
// ask) and the front-most one in draw order (what a tap reaches). No dynamics. Queries look only
// at the boxes a grid files under the point's cell.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/BodyGrid.h"
#include "platform/core/Types.h"

namespace platform {

class Node;
class PhysicsWorld;

class PhysicsBody {
public:
    // A static box of `size` (unscaled design units) centred on the node's anchor point,
    // zero material, no offset.
    static std::unique_ptr<PhysicsBody> createBox(Size size, uint32_t category = 1);

    Size getBoxSize() const { return size_; }
    uint32_t getCategoryBitmask() const { return category_; }
    Node* getNode() const { return node_; }
    bool isInWorld() const { return world_ != nullptr && joined_; }
    bool isInWorld(const PhysicsWorld& world) const { return world_ == &world && joined_; }
    // The box in world coordinates right now, following the node's scale since attachment.
    Rect worldBox() const;

private:
    friend class BodyGrid;
    friend class Node;
    friend class PhysicsWorld;
    friend struct TapWalk;
    Size size_;
    uint32_t category_ = 1;
    Node* node_ = nullptr;
    float attachScaleX_ = 1.f, attachScaleY_ = 1.f;
    PhysicsWorld* world_ = nullptr;
    bool joined_ = false;
    uint64_t joinOrder_ = 0;
    GridEntry entry_;
    uint64_t tapMark_ = 0;  // equal to the world's mark while it holds the point of the tap asked
};

class PhysicsWorld {
public:
    PhysicsWorld() = default;
    // Bodies still in the world forget it, so nodes that outlive it never reach back.
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    // Bodies of nodes entering the scene wait here until the next update().
    void addBody(PhysicsBody* body);
    // Leaves at once.
    void removeBody(PhysicsBody* body);
    // The physics step: pending bodies join the world.
    void update();
    // The body whose box contains `p` most deeply (largest distance to its nearest edge);
    // on equal depth the one that joined last. Category bitmasks never filter.
    PhysicsBody* queryPoint(Vec2 p) const;
    // Every body containing `p`, deepest first, with the same tie rule.
    std::vector<PhysicsBody*> queryPointAll(Vec2 p) const;
    // The body a tap at `p` reaches: that of the front-most visible node of `root`'s tree, in draw
    // order, whose box holds `p`. A node drawn over `p` that paints it opaquely (an open view, a
    // panel) hides every box drawn before it. Null when no box answers.
    PhysicsBody* queryTap(const Node& root, Vec2 p) const;
    size_t bodyCount() const { return bodies_.size(); }

private:
    friend class Node;
    // The body's node, or one above it, changed its transform.
    void bodyMoved(PhysicsBody* body);
    // The grid, brought up to date for a query.
    const BodyGrid& currentGrid() const;

    std::vector<PhysicsBody*> bodies_;
    std::vector<PhysicsBody*> pending_;
    uint64_t nextJoin_ = 1;
    mutable BodyGrid grid_;
    mutable uint64_t tapMark_ = 0;
};

}  // namespace platform
