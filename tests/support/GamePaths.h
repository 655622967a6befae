// GamePaths.h: legal sequences of cells for tests: the game's jumps, and games of a chosen
// length that end on a dot leaving no move (100 cells is a full tour).
#pragma once

#include <utility>
#include <vector>

namespace testsupport {

// Column and row of a board cell.
using Cell = std::pair<int, int>;

// Unvisited cells one jump from `from` (3 straight or 2 diagonal), in the board's probe order.
std::vector<Cell> openJumps(Cell from, const std::vector<Cell>& visited);
// A game of exactly `length` cells whose last cell leaves no move; empty if none was found.
// Warnsdorff's rule (fewest onward moves first) with backtracking.
std::vector<Cell> findGame(int length);

}  // namespace testsupport
