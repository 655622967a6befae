// MoveCode.cpp: the link code of a game's moves, and its decoder that replays what it reads.
#include "rules/MoveCode.h"

#include <algorithm>

#include "rules/Game.h"

namespace rules {

namespace {

// A character's position here is the value it stands for, so reordering the string would change
// what existing codes mean. The 64 places match the 8 x 8 jump pairs exactly, and '.' is absent,
// so the odd-jump marker can't be read as a pair.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr char kOddJump = '.';
constexpr int kJumpCount = static_cast<int>(kJumps.size());

// Gives the place in kJumps, 0..7. Cells that are not one jump apart give 8, which is no jump's
// place, so callers must pass neighbouring moves of a game.
int jumpIndex(const Cell from, const Cell to) {
    const auto it = std::find_if(kJumps.begin(), kJumps.end(), [&](const Jump jump) {
        return to.column - from.column == jump.dc && to.row - from.row == jump.dr;
    });
    return static_cast<int>(it - kJumps.begin());
}

// Accepts '0' up to limit - 1: with the limit 8, '7' reads as 7 and '8' gives nothing. The limit
// must not exceed 10.
std::optional<int> digit(const char c, const int limit) {
    if (c < '0' || c >= '0' + limit) return std::nullopt;
    return c - '0';
}

std::string refusal(const std::string& what) {
    return "not a game: " + what;
}

}  // namespace

std::string encodeMoves(const std::vector<Cell>& moves) {
    std::string code(1, kMoveCodeVersion);
    if (moves.empty()) return code;
    code += static_cast<char>('0' + moves.front().column);
    code += static_cast<char>('0' + moves.front().row);
    std::vector<int> jumps;
    for (std::size_t i = 1; i < moves.size(); ++i) jumps.push_back(jumpIndex(moves[i - 1], moves[i]));
    std::size_t i = 0;
    for (; i + 1 < jumps.size(); i += 2) {
        // From (0,0) to (3,0) to (5,2) the jumps are 0 and 6, so the pair is 0 * 8 + 6 = 6,
        // written 'G', and the whole code is "100G".
        const int pair = jumps[i] * kJumpCount + jumps[i + 1];
        code += kAlphabet[static_cast<std::size_t>(pair)];
    }
    // One jump is left over when their number is odd; a further jump 3 makes the example "100G.3".
    if (i < jumps.size()) {
        code += kOddJump;
        code += static_cast<char>('0' + jumps[i]);
    }
    return code;
}

DecodedMoves decodeMoves(const std::string_view code) {
    if (code.empty()) return {{}, refusal("empty")};
    if (code.front() != kMoveCodeVersion) {
        return {{}, refusal("unknown version '" + std::string(1, code.front()) + "'")};
    }
    if (code.size() < 3) return {{}, refusal("no start cell")};
    const std::optional<int> column = digit(code[1], kCells);
    const std::optional<int> row = digit(code[2], kCells);
    if (!column || !row) return {{}, refusal("bad start cell")};
    std::vector<int> jumps;
    for (std::size_t i = 3; i < code.size(); ++i) {
        if (code[i] == kOddJump) {
            // The marker must be the last character but one, so nothing can follow its digit. The
            // size test comes first and keeps code[i + 1] within the code.
            const std::optional<int> last = i + 2 == code.size() ? digit(code[i + 1], kJumpCount) : std::nullopt;
            if (!last) return {{}, refusal("bad last jump at " + std::to_string(i))};
            jumps.push_back(*last);
            break;
        }
        const std::size_t pair = kAlphabet.find(code[i]);
        if (pair == std::string_view::npos) return {{}, refusal("bad character at " + std::to_string(i))};
        // The place is at most 63, so quotient and remainder are both valid places in kJumps: 'G'
        // gives 0 and 6 again.
        jumps.push_back(static_cast<int>(pair) / kJumpCount);
        jumps.push_back(static_cast<int>(pair) % kJumpCount);
    }
    // The cells are summed up without any check and may lie off the board or repeat; the replay
    // below judges them.
    std::vector<Cell> moves{{*column, *row}};
    for (const int jump : jumps) {
        const Cell from = moves.back();
        moves.push_back({from.column + kJumps[static_cast<std::size_t>(jump)].dc,
                         from.row + kJumps[static_cast<std::size_t>(jump)].dr});
    }
    const Replay replayed = replay(moves);
    if (replayed.refused) {
        // Moves are counted from 1 in the message, the start cell being move 1. No moves are
        // handed out with an error, not even the legal ones before the refused move.
        return {{},
                refusal("move " + std::to_string(replayed.refused->index + 1) + ": " +
                        describe(replayed.refused->verdict))};
    }
    return {moves, {}};
}

}  // namespace rules
