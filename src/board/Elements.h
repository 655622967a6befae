// Elements.h: one visited dot of the board's history: its item and the path segment leading to it.
#pragma once

namespace platform {
class Node;
}

namespace board {

struct Elements {
    // The skin's item for the visited dot ("bigDot"), a child of the board's grid.
    platform::Node* item = nullptr;
    // The segment from the previously visited dot; null for the first visit of a game.
    platform::Node* path = nullptr;
};

}  // namespace board
