// Cell.cpp: the jump geometry, the same for every cell up to the board's edges.
#include "rules/Cell.h"

#include <algorithm>

namespace rules {

std::optional<Cell> jumpFrom(const Cell from, const Jump jump) {
    const Cell to{from.column + jump.dc, from.row + jump.dr};
    if (!onBoard(to)) return std::nullopt;
    return to;
}

bool isJump(const Cell from, const Cell to) {
    return std::any_of(kJumps.begin(), kJumps.end(), [&](const Jump& jump) {
        return to.column - from.column == jump.dc && to.row - from.row == jump.dr;
    });
}

std::vector<Cell> jumpTargets(const Cell from) {
    std::vector<Cell> targets;
    for (const Jump& jump : kJumps) {
        if (const auto to = jumpFrom(from, jump)) targets.push_back(*to);
    }
    return targets;
}

}  // namespace rules
