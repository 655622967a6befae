// Atlases.h: the sprite-frame atlases of the three end-panel characters.
#pragma once

#include "Buckets.h"
#include "Output.h"

namespace assets {

// Writes dood-sad, dood-happy and dood-crazy: one plist into common/, laid out in design units,
// and per bucket its image at the size the end panel draws the character there.
void makeAtlases(Output& out, const std::vector<Bucket>& buckets);

}  // namespace assets
