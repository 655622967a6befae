// GameMoves.h: the moves of each recorded game, in a table of their own beside the scores, keyed
// by the score row's id and kept as their link code. Games recorded before the table existed
// simply have no moves.
#pragma once

#include <optional>
#include <vector>

#include "rules/Cell.h"

namespace persistence {

// Makes sure the table exists; files without it gain it, their scores untouched.
void setupMovesTable();
// Stores the moves of the score row inserted last on this connection; a failure is logged.
bool storeMovesOfNewScore(const std::vector<rules::Cell>& moves);
// The moves of a recorded game; nothing when it has none, or when they are no legal game (logged).
std::optional<std::vector<rules::Cell>> recordedMoves(int scoreId);

}  // namespace persistence
