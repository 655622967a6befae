// KeysTest.cpp: keyboard shortcuts reach the game screen through the application and act as the
// buttons do, under the same modality as taps.
#include "ScreenTest.h"
#include "board/GameScene.h"
#include "endgame/EndScene.h"
#include "persistence/Settings.h"
#include "support/ParamNames.h"
#include "views/HelpView.h"
#include "views/UndoView.h"

namespace {

// Sends key names to the application's onKey() and checks that the game screen reacts as it does
// to the matching button. Most checks follow the key without running a frame, so a key has to act
// within the call. What a key may do depends on what is open: a view leaves only Escape working,
// and the end panel takes the new-game keys but not undo or help.
struct UndoKeyCase {
    const char* key;
    bool ctrl;
};

class UndoKeyTest : public ScreenTestWithParam<UndoKeyCase> {};

// The budget starts at 3 on a fresh data folder, so one undo leaves 2, and the second of the two
// visits is taken back.
TEST_P(UndoKeyTest, UndoesTheLastVisit) {
    showGame();
    play({{4, 4}, {7, 4}});
    app->onKey(GetParam().key, GetParam().ctrl);
    EXPECT_EQ(screen()->getUndoBudget(), 2);
    EXPECT_EQ(screen()->getScore(), 1);
    EXPECT_EQ(board()->getHistory().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Keys, UndoKeyTest, ::testing::Values(UndoKeyCase{"U", false}, UndoKeyCase{"Z", true}),
                         [](const auto& info) {
                             return testsupport::testName(info.param.ctrl ? "ctrl" : "", info.param.key);
                         });

// The counterpart of the Ctrl+Z case: the key alone must not spend an undo.
TEST_F(ScreenTest, ZWithoutCtrlDoesNothing) {
    showGame();
    play({{4, 4}, {7, 4}});
    app->onKey("Z", false);
    EXPECT_EQ(screen()->getScore(), 2);
}

TEST_F(ScreenTest, NStartsANewGame) {
    showGame();
    tapCell({4, 4});
    const int games = screen()->getGamesSinceAd();
    app->onKey("N", false);
    EXPECT_EQ(screen()->getBoard(), nullptr);
    EXPECT_NE(screen()->getIntro(), nullptr);
    EXPECT_EQ(screen()->getGamesSinceAd(), games + 1);
}

struct ViewKeyCase {
    const char* key;
    bool (*isView)(const platform::Node&);
};

class ViewKeyTest : public ScreenTestWithParam<ViewKeyCase> {};

TEST_P(ViewKeyTest, OpensTheViewAndEscapeClosesIt) {
    showGame();
    tapCell({4, 4});
    app->onKey(GetParam().key, false);
    // Counts afresh at each call, because the keys below change the screen's children.
    const auto views = [&] {
        int count = 0;
        for (const auto& child : screen()->getChildren()) count += GetParam().isView(*child);
        return count;
    };
    ASSERT_EQ(views(), 1);
    EXPECT_FALSE(screen()->isTouchEnabled());
    // While the view is open only Escape acts.
    for (const char* key : {"N", "U", "H", "S", "R", "F1"}) app->onKey(key, false);
    EXPECT_EQ(views(), 1);
    // U would have taken the visit back and N would have reset the score, so a score of 1 rules
    // out both.
    EXPECT_EQ(screen()->getScore(), 1);
    app->onKey("Escape", false);
    EXPECT_EQ(views(), 0);
    EXPECT_TRUE(screen()->isTouchEnabled());
    EXPECT_FALSE(board()->isPaused());
}

INSTANTIATE_TEST_SUITE_P(Keys, ViewKeyTest,
                         ::testing::Values(ViewKeyCase{"H", isHelpView}, ViewKeyCase{"F1", isHelpView},
                                           ViewKeyCase{"S", isSettingsView}, ViewKeyCase{"R", isScoresView}),
                         [](const auto& info) { return testsupport::testName(info.param.key); });

TEST_F(ScreenTest, EscapeClosesTheUndoView) {
    // Emptied before the game screen exists, so that U opens the undo view where it would
    // otherwise undo the visit.
    settings()->setUndo(0);
    showGame();
    tapCell({4, 4});
    app->onKey("U", false);
    ASSERT_EQ(countChildren<views::UndoView>(), 1);
    app->onKey("Escape", false);
    EXPECT_EQ(countChildren<views::UndoView>(), 0);
    EXPECT_TRUE(screen()->isTouchEnabled());
}

class EndPanelKeyTest : public ScreenTestWithParam<const char*> {};

TEST_P(EndPanelKeyTest, ActsAsTheNewGameButton) {
    showGame();
    play(findGame(37));
    ASSERT_NE(screen()->getEndPanel(), nullptr);
    // Neither key may act under the end panel: help must not open, and the panel must still be
    // there for the key under test.
    app->onKey("U", false);
    app->onKey("H", false);
    EXPECT_EQ(countChildren<views::HelpView>(), 0);
    app->onKey(GetParam(), false);
    EXPECT_EQ(screen()->getEndPanel(), nullptr);
    // Checks the tree as well as the pointer: the panel's node must have left the screen.
    EXPECT_EQ(countChildren<endgame::EndScene>(), 0);
    EXPECT_NE(screen()->getIntro(), nullptr);
    EXPECT_TRUE(screen()->isTouchEnabled());
}

INSTANTIATE_TEST_SUITE_P(Keys, EndPanelKeyTest, ::testing::Values("N", "Return"),
                         [](const auto& info) { return testsupport::testName(info.param); });

}  // namespace
