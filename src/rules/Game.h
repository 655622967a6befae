// Game.h: one game as the list of its moves: the free first move, then jumps to unvisited cells,
// until a move leaves no jump. Undo takes the last move off the list; a stored list replays into
// the same game, or names the first move that breaks a rule and why.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "rules/Board.h"
#include "rules/Cell.h"

namespace rules {

// What becomes of a move.
enum class Verdict {
    Visit,           // accepted; the game goes on
    EndsGame,        // accepted; no jump is left from it, so the game ends on it
    OffBoard,        // refused: not a cell of the board
    NotAJump,        // refused: not one jump from the current cell
    AlreadyVisited,  // refused: the cell was visited before
    GameOver,        // refused: the game has ended
};

constexpr bool isAccepted(const Verdict verdict) {
    return verdict == Verdict::Visit || verdict == Verdict::EndsGame;
}

// The reason in a few words, for logs and messages ("accepted" for an accepted move).
const char* describe(Verdict verdict);

// The highest score: every cell visited.
inline constexpr int kMaxScore = kCellCount;

class Game {
public:
    // What playing `cell` now would do; changes nothing.
    Verdict judge(Cell cell) const;
    // Plays `cell` when it is accepted; a refused move changes nothing.
    Verdict play(Cell cell);
    // Takes back the last move (an ended game goes on again); false when there is none.
    bool undo();

    const std::vector<Cell>& moves() const { return moves_; }
    const Board& board() const { return board_; }
    // One point a move, the move that ended the game included.
    int score() const { return static_cast<int>(moves_.size()); }
    bool started() const { return !moves_.empty(); }
    bool ended() const { return ended_; }
    // The moves the current cell offers: every cell before the first move, none once ended.
    int movesLeft() const;

private:
    std::vector<Cell> moves_;
    Board board_;
    bool ended_ = false;
};

// A stored list of moves played again from an empty board.
struct Replay {
    // The moves up to the first refused one.
    Game game;
    // The first refused move: its place in the list and why; nothing when every move was accepted.
    struct Refused {
        std::size_t index;
        Cell cell;
        Verdict verdict;
    };
    std::optional<Refused> refused;
};

Replay replay(const std::vector<Cell>& moves);

}  // namespace rules
