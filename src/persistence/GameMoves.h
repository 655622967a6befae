// GameMoves.h: the moves of each recorded game, in a table of their own beside the scores, keyed
// by the score row's id: their link code, the skin and the colours of the visits as drawn. Games
// recorded before the table existed simply have no moves.
#pragma once

#include <optional>
#include <vector>

#include "persistence/SavedGame.h"
#include "rules/Cell.h"

namespace persistence {

// Makes sure the table exists; files without it gain it, their scores untouched.
void setupMovesTable();
// Stores the game (its moves, skin and colours; the clock is the score row's) with the score row
// inserted last on this connection; a failure is logged.
bool storeGameOfNewScore(const SavedGame& game);
// The game of a recorded score; nothing when it has none, or when its moves are no legal game
// (logged). Colours that cannot be read are left out, an unknown skin left empty.
std::optional<SavedGame> recordedGame(int scoreId);

}  // namespace persistence
