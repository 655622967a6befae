// GamePaths.cpp: the jump rule and a backtracking search for games of a given length.
#include "support/GamePaths.h"

#include <algorithm>
#include <array>
#include <functional>

namespace testsupport {

namespace {
// Searches for jump sequences on a board whose columns and rows run from 0 to 9. findGame grows
// one path depth first, asking openJumps for the free cells around its end, and gives up on a
// start cell when its step budget is spent.
constexpr std::array<Cell, 8> kJumps{{{3, 0}, {-3, 0}, {0, -3}, {0, 3}, {-2, 2}, {-2, -2}, {2, 2}, {2, -2}}};
}

std::vector<Cell> openJumps(const Cell from, const std::vector<Cell>& visited) {
    std::vector<Cell> open;
    for (const auto& [dc, dr] : kJumps) {
        const Cell to{from.first + dc, from.second + dr};
        // From corner (0, 0) this leaves (3, 0), (0, 3) and (2, 2).
        if (to.first < 0 || to.first > 9 || to.second < 0 || to.second > 9) continue;
        if (std::find(visited.begin(), visited.end(), to) == visited.end()) open.push_back(to);
    }
    return open;
}

std::vector<Cell> findGame(const int length) {
    std::vector<Cell> path;
    long budget = 0;
    const std::function<bool()> extend = [&]() -> bool {
        // Once the budget is negative, each pending call fails as well, so the whole search from
        // this start unwinds.
        if (--budget < 0) return false;
        const auto open = openJumps(path.back(), path);
        if (static_cast<int>(path.size()) == length) return open.empty();
        std::vector<std::pair<size_t, Cell>> next;
        for (const Cell& to : open) {
            path.push_back(to);
            next.emplace_back(openJumps(to, path).size(), to);
            path.pop_back();
        }
        // A stable sort keeps ties in probe order, which makes the result repeatable.
        std::stable_sort(next.begin(), next.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [degree, to] : next) {
            path.push_back(to);
            if (extend()) return true;
            path.pop_back();
        }
        return false;
    };
    for (int start = 0; start < 100; ++start) {
        path = {{start / 10, start % 10}};
        budget = 2'000'000;
        if (extend()) return path;
    }
    return {};
}

}  // namespace testsupport
