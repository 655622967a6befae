// GameFlowTest.cpp: whole games on the game screen: the final score and its record, new games
// during the intro, taps after the end and taps on hinted cells.
#include "ScreenTest.h"
#include "app/GameDescription.h"
#include "app/IntroScene.h"
#include "board/GameScene.h"
#include "endgame/EndScene.h"
#include "persistence/ScoreManager.h"
#include "persistence/Settings.h"
#include "platform/core/Engine.h"
#include "platform/core/Physics.h"
#include "platform/core/Scene.h"
#include "platform/draw/Label.h"
#include "support/ParamNames.h"

namespace {

// A game to search for and the score it must end on. The first cell counts as a visit too, so a
// game of 37 taps scores 37.
struct GameLength {
    int visits;
    int finalScore;
};

class GameEndTest : public ScreenTestWithParam<GameLength> {};

TEST_P(GameEndTest, LastDotCountsAndTheGameIsRecorded) {
    // The length is checked before play, so a search that finds no such game fails here and does
    // not show up later as a wrong score.
    const std::vector<Cell> game = findGame(GetParam().visits);
    ASSERT_EQ(static_cast<int>(game.size()), GetParam().visits);
    showGame();
    play(game);
    ASSERT_NE(screen()->getEndPanel(), nullptr);
    EXPECT_EQ(screen()->getScore(), GetParam().finalScore);
    EXPECT_EQ(screen()->getEndPanel()->getScore(), GetParam().finalScore);
    EXPECT_FALSE(screen()->isTouchEnabled());
    const auto last = persistence::ScoreManager::getInstance()->lastScore();
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->score, GetParam().finalScore);
    EXPECT_EQ(screen()->getLastScoreLabel()->getString(), std::to_string(GetParam().finalScore));
}

// 37 visits: 36 counted by taps and the ending dot; a full tour ends at 100, never above.
INSTANTIATE_TEST_SUITE_P(Games, GameEndTest, ::testing::Values(GameLength{37, 37}, GameLength{100, 100}),
                         [](const auto& info) { return testsupport::testName("visits", info.param.visits); });

// The first tap on a cell and the 2.2 s wait give the old game a score and a clock reading, so the
// zeros checked later prove a reset. The second tap on the button comes 0.5 s into the intro,
// which the assertion before it confirms is still there.
TEST_F(ScreenTest, NewGameDuringTheIntroRestartsItAndLeavesOneBoard) {
    showGame();
    tapCell({4, 4});
    wait(2.2f);
    ASSERT_GE(screen()->getElapsedSeconds(), 2);
    tapButton("newButton");
    wait(0.5f);
    ASSERT_NE(screen()->getIntro(), nullptr);
    tapButton("newButton");
    EXPECT_EQ(screen()->getBoard(), nullptr);
    EXPECT_EQ(screen()->getElapsedSeconds(), 0);
    EXPECT_EQ(screen()->getScore(), 0);
    EXPECT_EQ(screen()->getScoreLabel()->getString(), "0");
    EXPECT_EQ(countChildren<app::IntroScene>(), 1);
    // Four more restarts follow 0.4 s apart. An intro that survived its replacement would leave a
    // second board or a second intro among the screen's children, which the counts after the long
    // wait would show.
    for (int i = 0; i < 4; ++i) {
        wait(0.4f);
        tapButton("newButton");
    }
    wait(3.0f);
    EXPECT_EQ(countChildren<board::GameScene>(), 1);
    EXPECT_EQ(countChildren<app::IntroScene>(), 0);
    EXPECT_EQ(screen()->getIntro(), nullptr);
    ASSERT_NE(board(), nullptr);
    EXPECT_EQ(board()->getOpacity(), 255);
}

// Each button is tapped at its usual place under the end panel. The count of games shows whether a
// new game began, the count of children whether a view opened, and the score whether a move was
// taken back.
TEST_F(ScreenTest, TapsAfterGameOverDoNothing) {
    showGame();
    play(findGame(37));
    ASSERT_NE(screen()->getEndPanel(), nullptr);
    const int games = screen()->getGamesSinceAd();
    const size_t children = screen()->getChildrenCount();
    for (const char* button : {"newButton", "helpButton", "settingsButton", "undoButton"}) tapButton(button);
    EXPECT_NE(screen()->getEndPanel(), nullptr);
    EXPECT_EQ(screen()->getGamesSinceAd(), games);
    EXPECT_EQ(screen()->getChildrenCount(), children);
    EXPECT_EQ(screen()->getScore(), 37);
}

// The first game finds an empty store, so its 37 becomes the last score. The second ends at 20,
// under both 37 and 80, and must leave that record and its label alone.
TEST_F(ScreenTest, GameBelowTheLastAndBelow80IsNotRecorded) {
    showGame();
    play(findGame(37));
    tapButton("newGame");
    ASSERT_EQ(screen()->getEndPanel(), nullptr) << "the end panel's button did not start a game";
    waitForBoard();
    const std::vector<Cell> shorter = findGame(20);
    // With no cells play would tap nothing, and the missing end panel would be blamed on the game
    // instead of the search.
    ASSERT_FALSE(shorter.empty());
    play(shorter);
    ASSERT_NE(screen()->getEndPanel(), nullptr);
    EXPECT_EQ(screen()->getScore(), 20);
    const auto last = persistence::ScoreManager::getInstance()->lastScore();
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->score, 37);
    EXPECT_EQ(screen()->getLastScoreLabel()->getString(), "37");
    // The 37 is kept as the last score only: the list of all scores still has no value.
    EXPECT_FALSE(persistence::ScoreManager::getInstance()->allScores().has_value());
}

TEST_F(ScreenTest, HostRunGameStartsTheNextGame) {
    showGame();
    play(findGame(20));
    ASSERT_NE(screen()->getEndPanel(), nullptr);
    platform::engine().host().receive(R"({"calling_method_name":"runGame","calling_method_params":{}})");
    frames(1);
    EXPECT_EQ(screen()->getEndPanel(), nullptr);
    EXPECT_NE(screen()->getIntro(), nullptr);
    EXPECT_TRUE(screen()->isTouchEnabled());
    EXPECT_EQ(screen()->getScore(), 0);
}

// The hint's own box is the deepest at its cell; the tap must still make the move beneath it.
TEST_F(ScreenTest, TapOnAHintedCellMakesTheMove) {
    // Hints are switched on while the splash shows, before the game screen and its board are made.
    ASSERT_TRUE(settings()->enableHints());
    showGame();
    tapCell({4, 4});
    const platform::Vec2 target = *app::locateCell(7, 4);
    const platform::PhysicsBody* deepest = screen()->getScene()->getPhysicsWorld()->queryPoint(target);
    ASSERT_NE(deepest, nullptr);
    // This checks the premise: without a hint on top at the tapped point, the test would pass
    // without trying anything.
    ASSERT_EQ(deepest->getNode()->getName(), "hintDot");
    tapCell({7, 4});
    // Two visits, {4, 4} and {7, 4}, make the score 2, so the tap was not swallowed by the hint.
    EXPECT_EQ(screen()->getScore(), 2);
    EXPECT_EQ(board()->getHistory().size(), 2u);
}

TEST_F(ScreenTest, CurrentRowShowsTheScoreInTwoDigits) {
    showGame();
    play({{4, 4}, {7, 4}, {7, 7}, {4, 7}, {1, 7}});
    wait(1.1f);
    EXPECT_EQ(screen()->getCurrentScoreLabel()->getString(), "05");
    // The expected time is built from the screen's own elapsed seconds, because the frames spent
    // on taps and waits add to the clock.
    EXPECT_EQ(screen()->getCurrentTimeLabel()->getString(), screen::GUILayer::getTime(screen()->getElapsedSeconds()));
}

struct ClockCase {
    int seconds;
    const char* text;
};

class ClockTextTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockTextTest, Formats) {
    EXPECT_EQ(screen::GUILayer::getTime(GetParam().seconds), GetParam().text);
}

// 3725 s is 1 h, 2 min and 5 s. 360000 s is 100 h, where the hours grow to three digits and do not
// wrap or get cut.
INSTANTIATE_TEST_SUITE_P(Seconds, ClockTextTest,
                         ::testing::Values(ClockCase{0, "00:00:00"}, ClockCase{127, "00:02:07"},
                                           ClockCase{3725, "01:02:05"}, ClockCase{360000, "100:00:00"}),
                         [](const auto& info) { return testsupport::testName("seconds", info.param.seconds); });

}  // namespace
