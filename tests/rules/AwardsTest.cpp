// AwardsTest.cpp: what each score earns under both star rules, the crown, the record rule and the
// end panel's rating.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "rules/Awards.h"
#include "support/ParamNames.h"

namespace {

// Checks score rules against tables of literal expectations, so a threshold moved in the rules
// fails at the scores beside it. One table runs each score through the star, crown, rating and
// mood functions together; another pairs a score with the previous result. A last test feeds
// several games into one running total.
struct ScoreCase {
    int score;
    int recordedStars;  // HUD and scores view: above 79, 90, 94
    int endPanelStars;  // end panel: above 79, 89, 95
    bool crown;
    const char* rating;
    rules::Mood mood;
};

class ScoreAwards : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(ScoreAwards, FollowTheirThresholds) {
    const ScoreCase& c = GetParam();
    EXPECT_EQ(rules::recordedStars(c.score), c.recordedStars);
    EXPECT_EQ(rules::endPanelStars(c.score), c.endPanelStars);
    EXPECT_EQ(rules::earnsCrown(c.score), c.crown);
    // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(rules::ratingFor(c.score), c.rating);
    EXPECT_EQ(rules::moodFor(c.score), c.mood);
}

using M = rules::Mood;

// Scores sit on both sides of each change, such as 79 and 80 for the first star and the happy
// mood. Test names come from the score, so a repeated score would clash, as gtest needs unique
// names.
INSTANTIATE_TEST_SUITE_P(
    Scores, ScoreAwards,
    ::testing::Values(
        ScoreCase{0, 0, 0, false, "THIS LOOKS HARD !", M::Sad}, ScoreCase{30, 0, 0, false, "THIS LOOKS HARD !", M::Sad},
        ScoreCase{31, 0, 0, false, "OH BROTHER !", M::Sad}, ScoreCase{49, 0, 0, false, "OH BROTHER !", M::Sad},
        ScoreCase{50, 0, 0, false, "NOT BAD !", M::Sad}, ScoreCase{59, 0, 0, false, "NOT BAD !", M::Sad},
        ScoreCase{60, 0, 0, false, "NICE !", M::Sad}, ScoreCase{69, 0, 0, false, "NICE !", M::Sad},
        ScoreCase{70, 0, 0, false, "WELL DONE !", M::Sad}, ScoreCase{79, 0, 0, false, "WELL DONE !", M::Sad},
        ScoreCase{80, 1, 1, false, "AWESOME !", M::Happy}, ScoreCase{89, 1, 1, false, "AWESOME !", M::Happy},
        // The two rules part here: the end panel's second star comes one point earlier...
        ScoreCase{90, 1, 2, false, "IMPRESSIVE !", M::Happy}, ScoreCase{91, 2, 2, false, "IMPRESSIVE !", M::Happy},
        ScoreCase{94, 2, 2, false, "IMPRESSIVE !", M::Happy},
        // ...and its third one point later.
        ScoreCase{95, 3, 2, false, "IMPRESSIVE !", M::Happy}, ScoreCase{96, 3, 3, false, "IMPRESSIVE !", M::Happy},
        ScoreCase{99, 3, 3, false, "IMPRESSIVE !", M::Happy}, ScoreCase{100, 3, 3, true, "ROCKSTAR !", M::Crazy}),
    [](const auto& info) { return testsupport::testName("score", info.param.score); });

struct RecordCase {
    int score;
    // Empty when there is no earlier result, which differs from a last score of 0: then even a
    // score of 0 is recorded.
    std::optional<int> last;
    bool recorded;
};

class RecordRule : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordRule, BeatsTheLastResultOrReachesTheRecordScore) {
    EXPECT_EQ(rules::isRecorded(GetParam().score, GetParam().last), GetParam().recorded);
}

// Equalling the last score is not enough below 80: 40 after 40 fails, while 80 after 95 passes.
INSTANTIATE_TEST_SUITE_P(
    Results, RecordRule,
    ::testing::Values(RecordCase{1, std::nullopt, true}, RecordCase{0, std::nullopt, true}, RecordCase{40, 39, true},
                      RecordCase{40, 40, false}, RecordCase{40, 41, false}, RecordCase{79, 95, false},
                      RecordCase{80, 95, true}, RecordCase{80, 80, true}, RecordCase{100, 100, true}),
    [](const auto& info) {
        // -1 stands in for a missing last score in the name only; the rule still receives the
        // empty optional.
        return testsupport::testName("score", info.param.score, "last", info.param.last.value_or(-1));
    });

// 12 and 79 add nothing. The 95 tells the star rules apart: it counts 3 as a recorded score, where
// the end panel would give 2, so the total is 12 and not 11.
TEST(AwardsCount, AddsTheStarsAndCrownsOfEveryGame) {
    rules::Awards awards;
    for (const int score : {12, 80, 91, 95, 100, 100, 79}) awards.add(score);
    EXPECT_EQ(awards.stars, 1 + 2 + 3 + 3 + 3);
    EXPECT_EQ(awards.crowns, 2);
}

}  // namespace
