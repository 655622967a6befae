// BodyGrid.h: a uniform grid over the world boxes of a physics world's bodies, so that a point
// query tests only the boxes filed under the point's cell. A box is filed again lazily, just
// before the next query, once its node (or a node above it) moved, scaled or turned.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Types.h"

namespace platform {

class PhysicsBody;

// What the grid keeps for each body.
struct GridEntry {
    enum class Place : uint8_t { Nowhere, Cells, Aside };
    Rect box;                                  // the world box as of the last refresh
    int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // the cells it is filed under, inclusive
    Place place = Place::Nowhere;
    bool stale = false;  // waiting in the grid's list to be filed again
};

class BodyGrid {
public:
    // A body that joined the world; filed at the next query.
    void add(PhysicsBody* body);
    // A body that left the world: never handed out again.
    void remove(PhysicsBody* body);
    // The body's box may have changed; filed again at the next query.
    void moved(PhysicsBody* body);
    // Brings every box up to date; `bodies` are all the bodies added and not removed. The grid is
    // laid out again, with a cell size fitted to the boxes, whenever their number has doubled or
    // fallen to a quarter since the last layout.
    void refresh(const std::vector<PhysicsBody*>& bodies);
    // Calls `visit(body)` once for each body whose box may hold `p`: at least every box that
    // does, as of the last refresh().
    template <typename Visit>
    void forEachNear(Vec2 p, Visit&& visit) const {
        for (PhysicsBody* b : aside_) visit(b);
        if (std::isnan(p.x) || std::isnan(p.y)) return;  // NaN lies in no box
        const auto cell = cells_.find(key(cellOf(p.x), cellOf(p.y)));
        if (cell == cells_.end()) return;
        for (PhysicsBody* b : cell->second) visit(b);
    }

private:
    void layOut(const std::vector<PhysicsBody*>& bodies);
    // The body's box as it is now, and the cells it belongs under.
    GridEntry measure(const PhysicsBody& body) const;
    void file(PhysicsBody* body);
    void unfile(PhysicsBody* body);
    int32_t cellOf(double v) const;
    static uint64_t key(int32_t x, int32_t y) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
    }

    std::unordered_map<uint64_t, std::vector<PhysicsBody*>> cells_;
    // Boxes that would cover too many cells, or are not finite: tested on every query.
    std::vector<PhysicsBody*> aside_;
    std::vector<PhysicsBody*> stale_;
    float cellSize_ = 64.f;
    size_t laidOutFor_ = 0;
};

}  // namespace platform
