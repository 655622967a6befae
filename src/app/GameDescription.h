// GameDescription.h: the game as the engine sees it at start: its names, keys, host answers and
// where a play script finds a board cell.
#pragma once

#include <optional>

#include "platform/harness/AppDescription.h"

namespace app {

platform::AppDescription describeGame();

// The world position of the centre of board cell (column, row) on the running game screen, or
// nothing when no board is shown.
std::optional<platform::Vec2> locateCell(int column, int row);

}  // namespace app
