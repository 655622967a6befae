// OverlayTest.cpp: the views opened from the HUD: which pause the game and take touch, and how
// closing them gives both back.
#include "ScreenTest.h"
#include "board/GameScene.h"
#include "persistence/Settings.h"
#include "platform/draw/Label.h"
#include "support/ParamNames.h"
#include "views/UndoView.h"

namespace {

// Opens each view with its HUD button and watches the clock, the touch flag and the board while it
// is open and after it closes. The undo view leaves the game running, while help, settings and
// scores stop it until their close button is tapped. Time moves only when a test runs frames, so a
// stopped clock must show exactly the same seconds after a wait.
TEST_F(ScreenTest, UndoWithEmptyBudgetOpensTheUndoViewWithoutPausing) {
    settings()->setUndo(0);
    showGame();
    ASSERT_EQ(screen()->getUndoLabel()->getString(), "+");
    tapCell({4, 4});
    tapButton("undoButton");
    ASSERT_EQ(countChildren<views::UndoView>(), 1);
    EXPECT_TRUE(screen()->isTouchEnabled());
    const int before = screen()->getElapsedSeconds();
    wait(2.0f);
    EXPECT_GE(screen()->getElapsedSeconds(), before + 2) << "the clock stopped under the undo view";
    EXPECT_EQ(screen()->getScore(), 1);
    EXPECT_EQ(screen()->getUndoBudget(), 0);
}

struct ViewCase {
    const char* button;
    bool (*isView)(const platform::Node&);
};

class PausingViewTest : public ScreenTestWithParam<ViewCase> {};

TEST_P(PausingViewTest, PausesUntilClosedThenResumes) {
    showGame();
    tapCell({4, 4});
    tapButton(GetParam().button);
    int views = 0;
    // Counting by class confirms that the button opened its own kind of view, and only once.
    for (const auto& child : screen()->getChildren()) views += GetParam().isView(*child);
    ASSERT_EQ(views, 1);
    EXPECT_FALSE(screen()->isTouchEnabled());
    EXPECT_TRUE(board()->isPaused());
    const int paused = screen()->getElapsedSeconds();
    wait(3.0f);
    EXPECT_EQ(screen()->getElapsedSeconds(), paused);
    tapButton("CloseButton");
    EXPECT_TRUE(screen()->isTouchEnabled());
    EXPECT_FALSE(board()->isPaused());
    wait(2.0f);
    // Asks for one second out of the two waited, so the result does not hang on where within a
    // second the clock resumed.
    EXPECT_GE(screen()->getElapsedSeconds(), paused + 1);
    // A legal move from {4, 4}; it proves that touch really reaches the board, beyond what the
    // flag says.
    tapCell({7, 4});
    EXPECT_EQ(screen()->getScore(), 2) << "the board did not take taps again";
}

INSTANTIATE_TEST_SUITE_P(Views, PausingViewTest,
                         ::testing::Values(ViewCase{"helpButton", isHelpView},
                                           ViewCase{"settingsButton", isSettingsView},
                                           ViewCase{"scoreButton", isScoresView}),
                         [](const auto& info) { return testsupport::testName(info.param.button); });

}  // namespace
