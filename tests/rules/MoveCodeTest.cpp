// MoveCodeTest.cpp: the link code of a game's moves: round trips of every jump and of whole games,
// and a decoder that refuses everything that is not a legal game.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "rules/Game.h"
#include "rules/MoveCode.h"
#include "support/GamePaths.h"
#include "support/ParamNames.h"

namespace {

using rules::Cell;

// The path helpers have a pair type of their own for a cell, column first, which the model's
// functions do not take as it is.
std::vector<Cell> toCells(const std::vector<testsupport::Cell>& path) {
    std::vector<Cell> cells;
    for (const auto& [column, row] : path) cells.push_back({column, row});
    return cells;
}

// The ranges are compared directly, so the answer does not depend on the locale. The dot is
// allowed because it introduces a last jump that has no partner.
bool urlSafe(const std::string& code) {
    for (const char c : code) {
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum && c != '-' && c != '_' && c != '.') return false;
    }
    return true;
}

void expectRoundTrip(const std::vector<Cell>& moves) {
    const std::string code = rules::encodeMoves(moves);
    EXPECT_TRUE(urlSafe(code)) << code;
    const rules::DecodedMoves decoded = rules::decodeMoves(code);
    EXPECT_EQ(decoded.error, "") << code;
    EXPECT_EQ(decoded.moves, moves) << code;
}

// The first legal game of a start cell and these jumps, from any start cell.
std::vector<Cell> fromSomeStart(const std::vector<rules::Jump>& jumps) {
    // Start cells are tried in index order. The list is built without looking at the edges, since
    // replay judges it when it is complete; an empty result means that no start cell works.
    for (int index = 0; index < rules::kCellCount; ++index) {
        std::vector<Cell> moves{rules::cellAt(index)};
        for (const rules::Jump jump : jumps)
            moves.push_back({moves.back().column + jump.dc, moves.back().row + jump.dr});
        if (!rules::replay(moves).refused) return moves;
    }
    return {};
}

TEST(MoveCode, EveryJumpAndEveryPairOfJumpsRoundTrips) {
    std::set<char> pairCharacters;
    int backAndForth = 0;
    for (const rules::Jump first : rules::kJumps) {
        const std::vector<Cell> one = fromSomeStart({first});
        ASSERT_FALSE(one.empty());
        expectRoundTrip(one);
        for (const rules::Jump second : rules::kJumps) {
            const std::vector<Cell> moves = fromSomeStart({first, second});
            if (moves.empty()) {  // only the jump straight back is never legal
                EXPECT_TRUE(first.dc == -second.dc && first.dr == -second.dr);
                ++backAndForth;
                continue;
            }
            expectRoundTrip(moves);
            // Index 3 is the first character after the version and the two digits of the start
            // cell, so it stands for both jumps.
            pairCharacters.insert(rules::encodeMoves(moves).at(3));
        }
    }
    // Each of the eight jumps has one opposite, so 8 of the 64 pairs are illegal and 56 remain.
    // Fewer than 56 characters would mean that two pairs share one and cannot be told apart.
    EXPECT_EQ(backAndForth, 8);
    EXPECT_EQ(pairCharacters.size(), 64u - 8u) << "each legal pair of jumps has a character of its own";
}

class WholeGames : public ::testing::TestWithParam<int> {};

// The first cells of a full tour: a legal game of any length.
TEST_P(WholeGames, RoundTripInAFewCharacters) {
    std::vector<Cell> moves = toCells(testsupport::findGame(100));
    moves.resize(static_cast<std::size_t>(GetParam()));
    ASSERT_EQ(static_cast<int>(moves.size()), GetParam());
    expectRoundTrip(moves);
    // Needs at least one cell: the size is unsigned, and 0 - 1 would wrap to a huge number.
    const std::size_t jumps = moves.size() - 1;
    // Three characters for version and start, one for every two jumps and two for an odd last one:
    // 100 cells make 99 jumps, so 3 + 49 + 2 = 54.
    EXPECT_EQ(rules::encodeMoves(moves).size(), 3 + jumps / 2 + (jumps % 2) * 2);
}

// The lengths give both even and odd numbers of jumps, short and long; 1 is a start cell with no
// jump.
INSTANTIATE_TEST_SUITE_P(Lengths, WholeGames, ::testing::Values(1, 2, 3, 4, 12, 13, 99, 100),
                         [](const auto& info) { return "cells_" + std::to_string(info.param); });

TEST(MoveCode, AFullBoardIsWellUnderAHundredCharacters) {
    const std::string code = rules::encodeMoves(toCells(testsupport::findGame(100)));
    EXPECT_EQ(code.size(), 54u) << code;
    EXPECT_EQ(code.front(), rules::kMoveCodeVersion);
}

TEST(MoveCode, ACutCodeIsTheGameUpToTheCut) {
    const std::vector<Cell> moves = toCells(testsupport::findGame(13));
    const std::string code = rules::encodeMoves(moves);  // six pair characters
    // Twelve jumps make a code of 9 characters. Dropping two of them drops four jumps, so nine
    // cells remain. The code carries nothing that tells its full length, so the shorter text is a
    // legal code as well.
    const rules::DecodedMoves cut = rules::decodeMoves(code.substr(0, code.size() - 2));
    EXPECT_EQ(cut.error, "");
    EXPECT_EQ(cut.moves, std::vector<Cell>(moves.begin(), moves.end() - 4));
}

struct Refused {
    const char* name;
    std::string code;
    const char* reason;  // a part of the message
};

class RefusedCodes : public ::testing::TestWithParam<Refused> {};

// A refused code gives no moves even when the trouble comes late: "100B" has a good start cell and
// a good first jump before the move that is refused.
TEST_P(RefusedCodes, NameWhyAndGiveNoMoves) {
    const rules::DecodedMoves decoded = rules::decodeMoves(GetParam().code);
    EXPECT_TRUE(decoded.moves.empty());
    EXPECT_NE(decoded.error.find(GetParam().reason), std::string::npos) << decoded.error;
}

// Thirteen cells give an even number of jumps, so the code has no dot yet and the added ".0" is
// well formed. The refusal then has to come from the rules of the game, not from the reading of
// the text.
std::string pastTheEnd() {
    // Twelve jumps, then one more from the dot that ended the game.
    return rules::encodeMoves(toCells(testsupport::findGame(13))) + ".0";
}

// Characters are counted from 0, moves from 1 with the start cell as the first: the '%' in
// "100A%41" is at 4, and "100.1" fails at move 2. The colon follows '9' in ASCII and so probes the
// upper end of the digits. Jumps are numbered 0 to 7, so a dot with 8 names none.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedCodes,
    ::testing::Values(
        Refused{"empty", "", "empty"}, Refused{"later_version", "200AB", "unknown version '2'"},
        Refused{"version_alone", "1", "no start cell"}, Refused{"half_a_start", "14", "no start cell"},
        Refused{"start_not_digits", "1a5", "bad start cell"}, Refused{"start_colon", "1:0", "bad start cell"},
        Refused{"space", "100 A", "bad character at 3"}, Refused{"percent", "100A%41", "bad character at 4"},
        Refused{"plus", "100+", "bad character at 3"}, Refused{"padding", "100A=", "bad character at 4"},
        Refused{"dot_cut_off", "100A.", "bad last jump"}, Refused{"dot_digit_8", "100.8", "bad last jump"},
        Refused{"after_odd_jump", "100.0A", "bad last jump"}, Refused{"off_the_board", "100.1", "move 2: not a cell"},
        Refused{"back_to_start", "100B", "move 3: already visited"},
        Refused{"past_the_end", pastTheEnd(), "move 14: the game is over"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
