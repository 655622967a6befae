// EndSceneScoreTest.cpp: what the panel shows and sends for each score band.
#include "EndgameTest.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/draw/Label.h"
#include "platform/draw/Sprite.h"

namespace endgame_tests {
namespace {

// One score with what the panel must show once its count-up and animations have ended.
struct ScoreCase {
    int score;
    const char* rating;
    const char* character;
    size_t goldStars;
    bool crown;
};

// Scores sit on both sides of a change: 30 and 31 differ in rating, 79 and 80 in rating, character
// and first star, 95 and 96 only in stars, 99 and 100 in rating, character and crown.
const ScoreCase kCases[] = {
    {0, "THIS LOOKS HARD !", "DoodSad", 0, false}, {30, "THIS LOOKS HARD !", "DoodSad", 0, false},
    {31, "OH BROTHER !", "DoodSad", 0, false},     {79, "WELL DONE !", "DoodSad", 0, false},
    {80, "AWESOME !", "DoodHappy", 1, false},      {95, "IMPRESSIVE !", "DoodHappy", 2, false},
    {96, "IMPRESSIVE !", "DoodHappy", 3, false},   {99, "IMPRESSIVE !", "DoodHappy", 3, false},
    {100, "ROCKSTAR !", "DoodCrazy", 3, true},
};

// Long enough for the count to end, the crown's fade-out and fade-in, and the character's walk.
constexpr int kSettleFrames = 100 + 4 * 60;

// Spells the expected wording out here, so a changed text in the panel fails the share test. Only
// 100 has its own sentence.
std::string shareText(const int score) {
    char text[128];
    if (score == 100)
        std::snprintf(text, sizeof text, "Wohoo i just rocked It at vorlen: %d!! #Vorlen", score);
    else
        std::snprintf(text, sizeof text, "I just scored %d at vorlen, can you beat me? #Vorlen", score);
    return text;
}

// EndgameTest already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would add a second Test base.
class EndSceneScoreTest : public EndgameTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(EndSceneScoreTest, ShowsRatingCharacterStarsAndCrownOnceCountedUp) {
    const ScoreCase& c = GetParam();
    showPanel(c.score);
    frames(kSettleFrames);

    EXPECT_EQ(panel().getRatingLabel()->getString(), c.rating);
    ASSERT_NE(character(), nullptr);
    EXPECT_EQ(character()->className(), c.character);
    EXPECT_EQ(sprites("stargrey@2x.png").size(), 3u);
    EXPECT_EQ(sprites("stargold@2x.png").size(), c.goldStars);
    EXPECT_EQ(sprites("megacrown@2x.png").size(), c.crown ? 1u : 0u);
    EXPECT_EQ(panel().getScoreLabel()->getString(), std::to_string(c.score));
    // The crown hides the label by opacity alone, so its text still reads "100" in the check
    // above.
    EXPECT_EQ(panel().getScoreLabel()->getOpacity(), c.crown ? 0 : 255) << "the crown takes the number's place";
}

// Stars are paired by index, so this relies on the order sprites() returns. For 95, two gold stars
// are compared and the third grey one stays bare; below 80 the loop has nothing to check.
TEST_P(EndSceneScoreTest, GoldStarsLieOnTheGreyOnesFromTheLeft) {
    const ScoreCase& c = GetParam();
    showPanel(c.score);
    frames(kSettleFrames);
    const std::vector<platform::Sprite*> grey = sprites("stargrey@2x.png");
    const std::vector<platform::Sprite*> gold = sprites("stargold@2x.png");
    ASSERT_EQ(grey.size(), 3u);
    for (size_t i = 0; i < gold.size(); ++i) {
        EXPECT_EQ(gold[i]->getPosition(), grey[i]->getPosition()) << "star " << i;
        EXPECT_FLOAT_EQ(gold[i]->getScale(), 0.5f);
    }
}

// The first frame still shows 0: for 31 the label reads "31" at frame 31 and must hold it through
// frame 61.
TEST_P(EndSceneScoreTest, LabelCountsOnePerFrameThenStays) {
    const ScoreCase& c = GetParam();
    showPanel(c.score);
    for (int frame = 0; frame <= c.score + 30; ++frame) {
        frames(1);
        ASSERT_EQ(panel().getScoreLabel()->getString(), std::to_string(std::min(frame, c.score))) << "frame " << frame;
    }
}

TEST_P(EndSceneScoreTest, EachShareButtonSendsTheScoreText) {
    const ScoreCase& c = GetParam();
    showPanel(c.score);
    // For the higher scores the taps land while the label is still counting, yet the message must
    // carry the final score.
    frames(2);
    tapChild("twitter");
    tapChild("facebook");
    const nlohmann::json params = {{"message", shareText(c.score)}};
    const std::vector<nlohmann::json> expected = {
        {{"calling_method_name", "postToTwitter"}, {"calling_method_params", params}},
        {{"calling_method_name", "postToFacebook"}, {"calling_method_params", params}},
    };
    EXPECT_EQ(host.messages, expected);
    EXPECT_EQ(eventCount("newGame"), 0);
}

TEST_P(EndSceneScoreTest, PlaysSonarOnceAndAWaterdropForEachStarAndTheCrown) {
    const ScoreCase& c = GetParam();
    // Looping music plays first, so the checks below prove that the panel replaced it with a track
    // that does not loop.
    platform::engine().audio().playBackgroundMusic("doodle.mp3", true);
    showPanel(c.score);
    frames(kSettleFrames);
    EXPECT_EQ(platform::engine().audio().currentMusic(), "sonar.mp3");
    EXPECT_FALSE(platform::engine().audio().isMusicLooping());
    EXPECT_EQ(traceCount("audio> music sonar.mp3 once"), 1u);
    // A score of 95 gives two drops, 100 gives three for the stars plus one for the crown.
    EXPECT_EQ(traceCount("audio> effect waterdrop.mp3"), c.goldStars + (c.crown ? 1 : 0));
}

// Test names come from the score alone, so each score may appear only once in kCases.
INSTANTIATE_TEST_SUITE_P(Scores, EndSceneScoreTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return "Score" + std::to_string(info.param.score); });

}  // namespace
}  // namespace endgame_tests
