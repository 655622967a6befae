// MoveCode.h: a game's moves as a short, versioned, URL-safe text for links: a version character,
// the start cell's column and row digits, then the jumps two to a character of the base64url
// alphabet (first jump times eight plus the second, each as its place in kJumps), an odd last jump
// as '.' and its digit. A full board takes 54 characters.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Cell.h"

namespace rules {

inline constexpr char kMoveCodeVersion = '1';

// The code of a list of moves, each one jump from the one before (a game's moves are).
// An empty list gives the version character alone.
std::string encodeMoves(const std::vector<Cell>& moves);

// The moves of a code, or why it is refused: anything but a legal game of at least one move.
struct DecodedMoves {
    std::vector<Cell> moves;
    // Empty when the code is a legal game.
    std::string error;
};
DecodedMoves decodeMoves(std::string_view code);

}  // namespace rules
