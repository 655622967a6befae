// IntroMaker.h: what the game screen fades in and out before each board. The application hands
// the maker down, so the screen needs nothing of the layer above it.
#pragma once

#include <functional>
#include <memory>

namespace platform {
class Node;
}

namespace screen {

// A fresh overlay, or null when it cannot be made (the board then shows at once).
using IntroMaker = std::function<std::shared_ptr<platform::Node>()>;

}  // namespace screen
