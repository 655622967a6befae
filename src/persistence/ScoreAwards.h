// ScoreAwards.h: the stars and crowns that the recorded games have earned, shown by the HUD and the
// scores view alike.
#pragma once

namespace persistence {

struct Awards {
    int stars = 0;
    int crowns = 0;
};

// Over every recorded game: above 79 earns a star, above 90 a second, above 94 a third; a full
// board also earns a crown. None when nothing can be read.
Awards recordedAwards();

}  // namespace persistence
