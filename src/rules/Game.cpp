// Game.cpp: the move rule and the move list; the board's cell states follow the list.
#include "rules/Game.h"

namespace rules {

const char* describe(const Verdict verdict) {
    switch (verdict) {
        case Verdict::Visit: return "accepted";
        case Verdict::EndsGame: return "accepted; it ends the game";
        case Verdict::OffBoard: return "not a cell of the board";
        case Verdict::NotAJump: return "not one jump from the current cell";
        case Verdict::AlreadyVisited: return "already visited";
        case Verdict::GameOver: return "the game is over";
    }
    return "unknown verdict";
}

Verdict Game::judge(const Cell cell) const {
    if (ended_) return Verdict::GameOver;
    if (!onBoard(cell)) return Verdict::OffBoard;
    if (board_.isVisited(cell)) return Verdict::AlreadyVisited;
    const std::optional<Cell> current = board_.current();
    // The first move may be any cell; a board of this size leaves every cell a jump to go on with.
    if (!current) return Verdict::Visit;
    if (!isJump(*current, cell)) return Verdict::NotAJump;
    // The current cell is visited, so it never counts as a way on from the new one.
    return board_.movesLeftFrom(cell) == 0 ? Verdict::EndsGame : Verdict::Visit;
}

Verdict Game::play(const Cell cell) {
    const Verdict verdict = judge(cell);
    if (!isAccepted(verdict)) return verdict;
    moves_.push_back(cell);
    board_.visit(cell);
    ended_ = verdict == Verdict::EndsGame;
    return verdict;
}

bool Game::undo() {
    if (moves_.empty()) return false;
    const Cell last = moves_.back();
    moves_.pop_back();
    board_.leave(last, moves_.empty() ? std::nullopt : std::optional<Cell>(moves_.back()));
    ended_ = false;
    return true;
}

int Game::movesLeft() const {
    if (ended_) return 0;
    const std::optional<Cell> current = board_.current();
    return current ? board_.movesLeftFrom(*current) : kCellCount;
}

Replay replay(const std::vector<Cell>& moves) {
    Replay result;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const Verdict verdict = result.game.play(moves[i]);
        if (!isAccepted(verdict)) {
            result.refused = Replay::Refused{i, moves[i], verdict};
            break;
        }
    }
    return result;
}

}  // namespace rules
