// Board.cpp: cell states kept as one bit a cell; the jump geometry is Cell's.
#include "rules/Board.h"

namespace rules {

CellState Board::stateOf(const Cell cell) const {
    if (current_ == cell) return CellState::Current;
    return isVisited(cell) ? CellState::Visited : CellState::Unvisited;
}

std::vector<Cell> Board::openTargets(const Cell from) const {
    std::vector<Cell> open;
    for (const Cell to : jumpTargets(from)) {
        if (!isVisited(to)) open.push_back(to);
    }
    return open;
}

int Board::movesLeftFrom(const Cell from) const {
    return static_cast<int>(openTargets(from).size());
}

void Board::visit(const Cell cell) {
    visited_.set(indexOf(cell));
    current_ = cell;
}

void Board::leave(const Cell cell, const std::optional<Cell> previous) {
    visited_.reset(indexOf(cell));
    current_ = previous;
}

}  // namespace rules
