// ScoreSalvage.h: the games of a damaged score file that still read back sound, copied into the
// new file that replaced it. The damaged file is only read.
#pragma once

#include <string>

namespace persistence {

// Copies into the open database's (empty) score table every row of `damaged` that reads back whole,
// with its id, leaving one mark at most; returns how many, -1 when the damaged file cannot be read.
int salvageScores(const std::string& damaged);

}  // namespace persistence
