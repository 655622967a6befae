// TapTarget.cpp: the deepest hit area wins, but a hint yields to the grid dot beneath it.
#include "board/TapTarget.h"

#include "platform/core/Node.h"
#include "platform/core/Physics.h"

namespace board {

platform::Node* tapTarget(const platform::PhysicsWorld& world, platform::Vec2 point) {
    const auto hits = world.queryPointAll(point);
    if (hits.empty()) return nullptr;
    platform::Node* node = hits.front()->getNode();
    if (node && node->getName() == "hintDot") {
        for (const platform::PhysicsBody* body : hits) {
            if (body->getNode() && body->getNode()->getName() == "gridDot") return body->getNode();
        }
    }
    return node;
}

}  // namespace board
