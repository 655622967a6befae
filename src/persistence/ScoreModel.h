// ScoreModel.h: one recorded game, a row of the score table as a plain value.
#pragma once

#include <string>

namespace persistence {

struct ScoreModel {
    int id = 0;
    int score = 0;
    std::string time;  // playing time, "%02d:%02d:%02d"
    std::string date;  // UTC, "%Y-%m-%d %H:%M:%S"
    bool isLast = false;
};

}  // namespace persistence
