// HudTest.cpp: what the HUD shows on a fresh install and after recorded games.
#include <vector>

#include "ScreenTest.h"
#include "persistence/DBEngine.h"
#include "persistence/ScoreManager.h"
#include "platform/draw/Label.h"
#include "support/ParamNames.h"

namespace {

// With no recorded game the last-game row is blank, its separator included; the recorded games
// below show the separator as ":".
TEST_F(ScreenTest, FreshInstallShowsTheDefaults) {
    showGame();
    EXPECT_EQ(screen()->getUndoLabel()->getString(), "3");
    EXPECT_EQ(screen()->getScoreLabel()->getString(), "0");
    EXPECT_EQ(screen()->getStarsLabel()->getString(), "0");
    EXPECT_EQ(screen()->getCrownsLabel()->getString(), "0");
    EXPECT_EQ(screen()->getLastScoreLabel()->getString(), "");
    EXPECT_EQ(screen()->getLastSeparatorLabel()->getString(), "");
    EXPECT_EQ(screen()->getLastTimeLabel()->getString(), "");
}

// Scores in the order they are recorded, with the label texts expected afterwards. The last score
// is padded to two digits, so 7 reads "07".
struct RecordCase {
    std::vector<int> scores;
    const char* stars;
    const char* crowns;
    const char* last;
};

class RecordedGamesTest : public ScreenTestWithParam<RecordCase> {};

// Rows written as the game records them, before the game screen is made.
TEST_P(RecordedGamesTest, StarsAndCrownsCountEveryHighGame) {
    auto* scores = persistence::ScoreManager::getInstance();
    // Each pass passes the row that was last so far to updateScore before adding the new one, both
    // in one transaction. The first pass finds no row and only adds.
    for (const int score : GetParam().scores) {
        const auto last = scores->lastScore();
        const int lastId = last ? last->id : 0;
        persistence::DBEngine::transaction();
        if (last) scores->updateScore(lastId);
        // Each row gets the same time, so the time label can be checked against one text in each
        // case.
        scores->newScore(score, "00:04:10");
        persistence::DBEngine::commit();
    }
    showGame();
    EXPECT_EQ(screen()->getStarsLabel()->getString(), GetParam().stars);
    EXPECT_EQ(screen()->getCrownsLabel()->getString(), GetParam().crowns);
    EXPECT_EQ(screen()->getLastScoreLabel()->getString(), GetParam().last);
    EXPECT_EQ(screen()->getLastSeparatorLabel()->getString(), ":");
    EXPECT_EQ(screen()->getLastTimeLabel()->getString(), "00:04:10");
}

// Two games of 100 give 6 stars and 2 crowns, that is 3 stars and a crown for each. In the first
// case the 100 therefore brings 3 of the 9 stars, and 85, 93 and 96 share the other 6.
INSTANTIATE_TEST_SUITE_P(Records, RecordedGamesTest,
                         ::testing::Values(RecordCase{{85, 93, 96, 100}, "9", "1", "100"},
                                           RecordCase{{100, 100}, "6", "2", "100"},
                                           RecordCase{{12, 7}, "0", "0", "07"}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs them unique, so the scores are joined as in
                             // "scores_12_7".
                             std::string name = "scores";
                             for (const int score : info.param.scores) name += "_" + std::to_string(score);
                             return name;
                         });

TEST_F(ScreenTest, ButtonsHaveHitAreasAndIconsDoNot) {
    showGame();
    std::vector<std::string> tappable;
    int scoreNamed = 0;
    for (const auto& child : screen()->getChildren()) {
        // A hit area is a physics body. The names are gathered in child order and compared with
        // order and repeats, so a second tappable node of the same name fails as well.
        if (child->getPhysicsBody() && child->getName().ends_with("Button")) tappable.push_back(child->getName());
        scoreNamed += child->getName() == "scoreButton";
    }
    EXPECT_EQ(tappable,
              (std::vector<std::string>{"newButton", "undoButton", "scoreButton", "helpButton", "settingsButton"}));
    // Three nodes bear this name but the list above holds it once, so two of them are without a
    // hit area.
    EXPECT_EQ(scoreNamed, 3);
}

}  // namespace
