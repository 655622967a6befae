// ScoreAwards.cpp: counted over the high results, the only rows that can earn anything.
#include "persistence/ScoreAwards.h"

#include "persistence/ScoreManager.h"

namespace persistence {

Awards recordedAwards() {
    Awards awards;
    if (const auto rows = ScoreManager::getInstance()->allScores()) {
        for (const ScoreModel& row : *rows) {
            awards.stars += (row.score > 79) + (row.score > 90) + (row.score > 94);
            awards.crowns += row.score == 100;
        }
    }
    return awards;
}

}  // namespace persistence
