// UndoSpendTest.cpp: spending the undo budget from the undo button.
#include "ScreenTest.h"
#include "board/GameScene.h"
#include "persistence/Settings.h"
#include "platform/draw/Label.h"
#include "support/ParamNames.h"
#include "views/UndoView.h"

namespace {

// Checks what a tap on the undo button costs and what it takes back. Each test shows the game,
// makes its visits if it needs them, taps undo, and compares the screen's budget, label and score
// with the board's history. Tests that need a certain budget put it into the settings before
// showing the game; the others count on starting with three units.
const std::vector<Cell> kFiveVisits{{4, 4}, {7, 4}, {7, 7}, {4, 7}, {1, 7}};

struct SpendCase {
    int budget;
    int budgetAfter;
    const char* shown;
};

class UndoSpendTest : public ScreenTestWithParam<SpendCase> {};

TEST_P(UndoSpendTest, OneUndoTakesOneVisitAndOneUnit) {
    settings()->setUndo(GetParam().budget);
    showGame();
    play(kFiveVisits);
    tapButton("undoButton");
    EXPECT_EQ(screen()->getUndoBudget(), GetParam().budgetAfter);
    // The stored budget has to match the one on screen straight after the tap, with no restart in
    // between.
    EXPECT_EQ(settings()->getUndo(), GetParam().budgetAfter);
    EXPECT_EQ(screen()->getUndoLabel()->getString(), GetParam().shown);
    EXPECT_EQ(screen()->getScore(), 4);
    EXPECT_EQ(screen()->getScoreLabel()->getString(), "4");
    EXPECT_EQ(board()->getHistory().size(), 4u);
}

// The last case is the edge: spending the only unit leaves 0, and the label then shows "+", not
// "0".
INSTANTIATE_TEST_SUITE_P(Budgets, UndoSpendTest,
                         ::testing::Values(SpendCase{3, 2, "2"}, SpendCase{2, 1, "1"}, SpendCase{1, 0, "+"}),
                         [](const auto& info) { return testsupport::testName("budget", info.param.budget); });

TEST_F(ScreenTest, EmptiedBudgetOpensTheUndoViewNext) {
    settings()->setUndo(1);
    showGame();
    play(kFiveVisits);
    tapButton("undoButton");
    // Asserted, not expected: the second tap opens the view only once the budget is empty.
    ASSERT_EQ(screen()->getUndoLabel()->getString(), "+");
    tapButton("undoButton");
    EXPECT_EQ(countChildren<views::UndoView>(), 1);
    // Score and history stay where the first undo left them, so the second tap took back no visit.
    EXPECT_EQ(screen()->getScore(), 4);
    EXPECT_EQ(board()->getHistory().size(), 4u);
}

TEST_F(ScreenTest, UndoOfTheFirstVisitSpendsOneAndStartsANewGame) {
    showGame();
    tapCell({4, 4});
    // A weak pointer, because a shared one would keep the old board alive and the check for its
    // release could never pass.
    const std::weak_ptr<platform::Node> first = board()->shared_from_this();
    tapButton("undoButton");
    EXPECT_EQ(screen()->getUndoBudget(), 2);
    EXPECT_EQ(screen()->getScore(), 0);
    EXPECT_EQ(board(), nullptr);
    EXPECT_NE(screen()->getIntro(), nullptr);
    // Between the two games board() is null, so the new board must arrive before its history is
    // read.
    waitForBoard();
    EXPECT_EQ(countChildren<board::GameScene>(), 1);
    EXPECT_TRUE(first.expired()) << "the spent board was let go";
    EXPECT_TRUE(board()->getHistory().empty());
}

TEST_F(ScreenTest, UndoDoesNothingBeforeTheFirstVisit) {
    showGame();
    tapButton("undoButton");
    EXPECT_EQ(screen()->getUndoBudget(), 3);
    EXPECT_EQ(countChildren<views::UndoView>(), 0);
}

TEST_F(ScreenTest, BudgetSurvivesARestart) {
    showGame();
    // Two visits, so that the undo leaves one and does not start a new game.
    play({{4, 4}, {7, 4}});
    tapButton("undoButton");
    ASSERT_EQ(screen()->getUndoBudget(), 2);
    restart();
    showGame();
    EXPECT_EQ(screen()->getUndoBudget(), 2);
    EXPECT_EQ(screen()->getUndoLabel()->getString(), "2");
}

}  // namespace
