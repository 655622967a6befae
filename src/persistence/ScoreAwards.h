// ScoreAwards.h: the stars and crowns that the recorded games have earned, shown by the HUD and the
// scores view alike; the rules of each award are the game model's.
#pragma once

#include "rules/Awards.h"

namespace persistence {

// Over every recorded game; none when nothing can be read.
rules::Awards recordedAwards();

}  // namespace persistence
