// GameDescription.h: the game as the engine sees it at start: its names and what it asks of the
// platform.
#pragma once

#include "platform/core/AppDescription.h"

namespace app {

platform::AppDescription describeGame();

}  // namespace app
