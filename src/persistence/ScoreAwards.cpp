// ScoreAwards.cpp: counted over the high results, the only rows that can earn anything.
#include "persistence/ScoreAwards.h"

#include "persistence/ScoreManager.h"

namespace persistence {

rules::Awards recordedAwards() {
    rules::Awards awards;
    if (const auto rows = ScoreManager::getInstance()->allScores()) {
        for (const ScoreModel& row : *rows) awards.add(row.score);
    }
    return awards;
}

}  // namespace persistence
