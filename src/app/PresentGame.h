// PresentGame.h: the splash screen's timer call-back that brings in the game screen.
#pragma once

namespace app {

// Fades (1.0 s, through 247, 247, 247) from the running scene into a new game scene, at once or,
// while the files the game screen reads are still on their way, in the first frame after they are
// in; the argument is ignored.
void presentGameCB(float elapsed);

}  // namespace app
