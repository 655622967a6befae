// Atlases.h: the sprite-frame atlases of the three end-panel characters.
#pragma once

#include "Output.h"

namespace assets {

// Writes dood-sad, dood-happy and dood-crazy (.plist and .png) into common/.
void makeAtlases(Output& out);

}  // namespace assets
