// Board.h: the state of the 10 x 10 board: which cells are visited and which one is current.
#pragma once

#include <bitset>
#include <optional>
#include <vector>

#include "rules/Cell.h"

namespace rules {

enum class CellState { Unvisited, Visited, Current };

class Board {
public:
    CellState stateOf(Cell cell) const;
    bool isVisited(Cell cell) const { return visited_.test(indexOf(cell)); }
    // The latest visit; nothing before the first one.
    std::optional<Cell> current() const { return current_; }
    int visitedCount() const { return static_cast<int>(visited_.count()); }
    // The unvisited cells one jump from `from`, in jump order.
    std::vector<Cell> openTargets(Cell from) const;
    // How many unvisited cells lie one jump from `from`.
    int movesLeftFrom(Cell from) const;

    // `cell` becomes visited and current.
    void visit(Cell cell);
    // `cell` becomes unvisited again and `previous` current (nothing: no visit is left).
    void leave(Cell cell, std::optional<Cell> previous);

private:
    std::bitset<kCellCount> visited_;
    std::optional<Cell> current_;
};

}  // namespace rules
