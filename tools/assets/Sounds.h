// Sounds.h: the game's three sounds.
#pragma once

#include "Output.h"

namespace assets {

// Writes waterdrop.mp3, doodle.mp3 and sonar.mp3 into common/.
void makeSounds(Output& out);

}  // namespace assets
