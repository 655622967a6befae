// RunningGameScreen.h: the game screen of the running scene, for what reaches the game from
// outside (keys, play scripts).
#pragma once

namespace screen {
class GUILayer;
}

namespace app {

// The game screen when the running scene shows one, else null.
screen::GUILayer* runningGameScreen();

}  // namespace app
