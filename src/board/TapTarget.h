// TapTarget.h: which board or screen object a tap at a point is meant for.
#pragma once

#include "platform/core/Types.h"

namespace platform {
class Node;
class PhysicsWorld;
}  // namespace platform

namespace board {

// The owner of the deepest hit area at `point`, except that a grid dot under a hint dot takes the
// tap: hints mark exactly the legal moves and must never swallow one. Null when nothing is there.
platform::Node* tapTarget(const platform::PhysicsWorld& world, platform::Vec2 point);

}  // namespace board
