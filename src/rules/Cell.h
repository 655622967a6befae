// Cell.h: a cell of the 10 x 10 board and the eight jumps between cells.
#pragma once

#include <array>
#include <optional>
#include <vector>

namespace rules {

inline constexpr int kCells = 10;
inline constexpr int kCellCount = kCells * kCells;

// Column 0..9 left to right, row 0..9 bottom to top.
struct Cell {
    int column = 0;
    int row = 0;
    bool operator==(const Cell&) const = default;
};

struct Jump {
    int dc, dr;
};

// Three cells straight or two diagonally, in the order the board's probes report them.
inline constexpr std::array<Jump, 8> kJumps{{{3, 0}, {-3, 0}, {0, -3}, {0, 3}, {-2, 2}, {-2, -2}, {2, 2}, {2, -2}}};

constexpr bool onBoard(const Cell cell) {
    return cell.column >= 0 && cell.column < kCells && cell.row >= 0 && cell.row < kCells;
}

// 0..99, column by column; only for cells on the board.
constexpr int indexOf(const Cell cell) {
    return cell.column * kCells + cell.row;
}

constexpr Cell cellAt(const int index) {
    return {index / kCells, index % kCells};
}

// The cell one jump away, or nothing when the jump leaves the board.
std::optional<Cell> jumpFrom(Cell from, Jump jump);
// True when `to` is one jump from `from`.
bool isJump(Cell from, Cell to);
// The cells one jump from `from` that lie on the board, in jump order.
std::vector<Cell> jumpTargets(Cell from);

}  // namespace rules
