// BodyGrid.cpp: boxes filed under the cells they cover, filed again when they move, and the grid
// laid out again, with a new cell size, as the number of bodies grows or shrinks.
#include "platform/core/BodyGrid.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/core/Physics.h"

namespace platform {

namespace {

// A box covering more cells than this is kept aside rather than filed under each of them.
constexpr int64_t kMaxCellsPerBox = 64;
// Cell coordinates are clamped to this range. Clamping keeps their order, so a box's cells still
// take in every point it may hold, however far out.
constexpr double kCellLimit = 1 << 20;
// A small world is never laid out again for shrinking.
constexpr size_t kFewBodies = 16;
// Widening of a box, relative to its coordinates, so that points the containment tests accept
// through rounding still fall in its cells.
constexpr double kSlack = 1e-5;

bool finite(const Rect& r) {
    return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
           std::isfinite(r.size.height);
}

}  // namespace

void BodyGrid::add(PhysicsBody* body) {
    body->entry_ = GridEntry{};
    body->entry_.stale = true;
    stale_.push_back(body);
}

void BodyGrid::remove(PhysicsBody* body) {
    unfile(body);
    if (body->entry_.stale) std::erase(stale_, body);
    body->entry_ = GridEntry{};
}

void BodyGrid::moved(PhysicsBody* body) {
    if (body->entry_.stale) return;
    body->entry_.stale = true;
    stale_.push_back(body);
}

void BodyGrid::refresh(const std::vector<PhysicsBody*>& bodies) {
    const size_t count = bodies.size();
    if (count > 2 * laidOutFor_ || (laidOutFor_ > kFewBodies && 4 * count < laidOutFor_)) {
        layOut(bodies);
        return;
    }
    for (PhysicsBody* b : stale_) {
        const GridEntry now = measure(*b);
        GridEntry& was = b->entry_;
        if (now.place == was.place && now.x0 == was.x0 && now.y0 == was.y0 && now.x1 == was.x1 && now.y1 == was.y1) {
            was = now;  // same cells: only the box changed
            continue;
        }
        unfile(b);
        b->entry_ = now;
        file(b);
    }
    stale_.clear();
}

void BodyGrid::layOut(const std::vector<PhysicsBody*>& bodies) {
    cells_.clear();
    aside_.clear();
    stale_.clear();
    std::vector<float> extents;
    extents.reserve(bodies.size());
    for (const PhysicsBody* b : bodies) {
        const Rect box = b->worldBox();
        if (finite(box) && box.size.width > 0.f && box.size.height > 0.f) {
            extents.push_back(std::max(box.size.width, box.size.height));
        }
    }
    // Cells about as large as a typical box: most boxes cover one to four cells, and a cell holds
    // about as many boxes as overlap there.
    if (!extents.empty()) {
        const auto middle = extents.begin() + static_cast<std::ptrdiff_t>(extents.size() / 2);
        std::nth_element(extents.begin(), middle, extents.end());
        cellSize_ = std::clamp(*middle, 1.f, 1e6f);
    }
    for (PhysicsBody* b : bodies) {
        b->entry_ = measure(*b);
        file(b);
    }
    laidOutFor_ = bodies.size();
}

GridEntry BodyGrid::measure(const PhysicsBody& body) const {
    // Bringing the node's world transform up to date makes its next change report here again.
    if (body.node_) body.node_->nodeToWorldTransform();
    GridEntry e;
    e.box = body.worldBox();
    if (!finite(e.box)) {
        e.place = GridEntry::Place::Aside;
        return e;
    }
    auto span = [this](float origin, float size, int32_t& first, int32_t& last) {
        const double lo = origin, hi = static_cast<double>(origin) + size;
        const double slack = kSlack * (std::fabs(lo) + std::fabs(static_cast<double>(size)));
        first = cellOf(lo - slack);
        last = cellOf(hi + slack);
    };
    span(e.box.origin.x, e.box.size.width, e.x0, e.x1);
    span(e.box.origin.y, e.box.size.height, e.y0, e.y1);
    if (e.x0 > e.x1 || e.y0 > e.y1) {
        e.place = GridEntry::Place::Nowhere;  // a box of negative size holds no point
    } else if ((int64_t{e.x1} - e.x0 + 1) * (int64_t{e.y1} - e.y0 + 1) > kMaxCellsPerBox) {
        e.place = GridEntry::Place::Aside;
    } else {
        e.place = GridEntry::Place::Cells;
    }
    return e;
}

void BodyGrid::file(PhysicsBody* body) {
    const GridEntry& e = body->entry_;
    if (e.place == GridEntry::Place::Aside) {
        aside_.push_back(body);
    } else if (e.place == GridEntry::Place::Cells) {
        for (int32_t x = e.x0; x <= e.x1; ++x) {
            for (int32_t y = e.y0; y <= e.y1; ++y) cells_[key(x, y)].push_back(body);
        }
    }
}

void BodyGrid::unfile(PhysicsBody* body) {
    // Order within a cell does not matter: queries order what they find themselves.
    auto takeOut = [body](std::vector<PhysicsBody*>& list) {
        const auto it = std::find(list.begin(), list.end(), body);
        if (it == list.end()) return;
        *it = list.back();
        list.pop_back();
    };
    GridEntry& e = body->entry_;
    if (e.place == GridEntry::Place::Aside) {
        takeOut(aside_);
    } else if (e.place == GridEntry::Place::Cells) {
        for (int32_t x = e.x0; x <= e.x1; ++x) {
            for (int32_t y = e.y0; y <= e.y1; ++y) {
                const auto cell = cells_.find(key(x, y));
                if (cell == cells_.end()) continue;
                takeOut(cell->second);
                if (cell->second.empty()) cells_.erase(cell);
            }
        }
    }
    e.place = GridEntry::Place::Nowhere;
}

int32_t BodyGrid::cellOf(double v) const {
    return static_cast<int32_t>(std::clamp(std::floor(v / cellSize_), -kCellLimit, kCellLimit));
}

}  // namespace platform
