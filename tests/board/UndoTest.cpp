// UndoTest.cpp: taking back the last visit, down to an empty board that asks for a new game.
#include <memory>

#include "BoardTest.h"
#include "persistence/Settings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Physics.h"
#include "support/ParamNames.h"

namespace {

// One history: the cells visited in order, how many visits are taken back, and whether hints are
// switched off in between. The test needs undos to be at least 1 and smaller than the number of
// taps: 0 would push an iterator past the end, and undoing everything asks for a new game.
struct UndoCase {
    std::vector<Cell> taps;
    int undos;
    bool hintsOffBeforeUndo;
};

class Undo : public BoardTestWithParam<UndoCase> {
protected:
    // Looks for a particle system by its kind string and compares cells for those nodes alone, so
    // dots and markers on the same cell do not count.
    bool burstAt(const Cell cell) const {
        for (const auto& child : board->getGrid()->getChildren()) {
            if (std::string(child->kind()) == "ParticleSystem" && cellOf(*child) == cell) return true;
        }
        return false;
    }
};

TEST_P(Undo, PutsMarkerAndHintsBackOnThePreviousDot) {
    const UndoCase& undo = GetParam();
    for (const Cell& cell : undo.taps) ASSERT_TRUE(tap(cell));
    ASSERT_TRUE(burstAt(undo.taps.back()));  // the last visit's burst is still running
    if (undo.hintsOffBeforeUndo) persistence::Settings::getInstance()->setHints(false);

    for (int i = 0; i < undo.undos; ++i) board->undoLast();

    // With taps (4, 4), (7, 4), (7, 7) and two undos, kept is just (4, 4), and again below is (4,
    // 4), (7, 4).
    const std::vector<Cell> kept(undo.taps.begin(), undo.taps.end() - undo.undos);
    expectGridHolds(kept, !undo.hintsOffBeforeUndo);
    for (const platform::Node* radar : gridChildren("radar")) {
        // Two nodes share the name "radar": the one with a physics body takes the hits, the one
        // without is the visible marker. The marker is the one that must carry the colour of the
        // dot it moved back to.
        if (!radar->getPhysicsBody()) {
            EXPECT_EQ(radar->getColor(), board->getCurrentDot()->getColor());
        }
    }
    // Starts at the first cell that was taken back; for three taps and two undos it checks indices
    // 1 and 2.
    for (auto undone = kept.size(); undone < undo.taps.size(); ++undone) {
        EXPECT_FALSE(burstAt(undo.taps[undone]));
    }
    EXPECT_EQ(newGame, 0);

    frames(1);
    // One cell longer than kept, so its last entry is the earliest undone visit. Tapping it shows
    // that the cell can be visited again after the undo.
    const std::vector<Cell> again(undo.taps.begin(), undo.taps.end() - undo.undos + 1);
    EXPECT_TRUE(tap(again.back()));
    expectGridHolds(again, !undo.hintsOffBeforeUndo);
}

INSTANTIATE_TEST_SUITE_P(Histories, Undo,
                         ::testing::Values(UndoCase{{{4, 4}, {7, 4}}, 1, false},
                                           UndoCase{{{4, 4}, {7, 4}, {7, 7}}, 2, false},
                                           UndoCase{{{0, 0}, {3, 0}, {3, 3}, {5, 5}}, 1, false},
                                           UndoCase{{{4, 4}, {7, 4}}, 1, true}),
                         [](const auto& info) {
                             const UndoCase& c = info.param;
                             // The hints part keeps the names unique, as GoogleTest requires: the
                             // first and last cases both have two visits and one undo.
                             return testsupport::testName("visits", c.taps.size(), "undos", c.undos,
                                                          c.hintsOffBeforeUndo ? "hints_off" : "hints_on");
                         });

using UndoTest = BoardTest;

TEST_F(UndoTest, LogsTheHistoryLengthBeforeAndAfter) {
    ASSERT_TRUE(tap({4, 4}));
    ASSERT_TRUE(tap({7, 4}));
    platform::LogCapture capture;
    board->undoLast();
    ASSERT_GE(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0], "2");
    EXPECT_EQ(capture.lines()[1], "1");
}

// The controller removes the board while it handles "newGame", inside the undo.
TEST_F(UndoTest, UndoOfTheOnlyDotEmptiesTheBoardAndAsksForANewGame) {
    ASSERT_TRUE(tap({4, 4}));
    // A weak pointer does not keep the board alive, so it can show at the end that nothing else
    // still owns it.
    std::weak_ptr<platform::Node> alive = board->shared_from_this();
    std::vector<std::string> namesAtNewGame;
    // This value and the current dot below start out as wrong answers. If the listener never ran,
    // the checks for 0 and nullptr would fail instead of passing by accident.
    size_t historyAtNewGame = 1;
    const platform::Node* currentAtNewGame = board->getCurrentDot();
    platform::engine().events().addCustomEventListener("newGame", [&](platform::EventCustom*) {
        for (const auto& child : board->getGrid()->getChildren()) namesAtNewGame.push_back(child->getName());
        historyAtNewGame = board->getHistory().size();
        currentAtNewGame = board->getCurrentDot();
        // Comes last in the listener, because the board may be destroyed here and the lines above
        // still read from it.
        board->removeFromParent();
    });

    board->undoLast();

    EXPECT_EQ(newGame, 1);
    EXPECT_EQ(namesAtNewGame, std::vector<std::string>(100, "gridDot"));
    EXPECT_EQ(historyAtNewGame, 0u);
    EXPECT_EQ(currentAtNewGame, nullptr);
    EXPECT_TRUE(alive.expired());
    // The pointer does not own the board, which has just been shown to be gone, so it is cleared
    // to keep later code from following it.
    board = nullptr;
}

}  // namespace
