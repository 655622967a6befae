// ScoreManagerTest.cpp: the score table on a real database file: launch, recording, queries, row reading.
#include <ctime>

#include "PersistenceTest.h"
#include "platform/core/Log.h"
#include "support/TimeZone.h"

using persistence::DBEngine;
using persistence::ScoreManager;
using persistence::ScoreModel;

namespace {

// Adds nothing to the fixture but a suite name. Each test calls openScores itself, because some
// must start a log capture or set the zone or clock first.
class ScoreManagerTest : public PersistenceTest {};

TEST_F(ScoreManagerTest, FreshInstallCreatesTheTableAndHasNoResults) {
    // The capture has to exist before openScores, since the message checked below is logged during
    // that step.
    const platform::LogCapture log;
    ASSERT_TRUE(openScores());

    // On a new file the absence of the table shows up as a failed statement, so this one error is
    // expected here and on no later launch.
    EXPECT_TRUE(log.contains("Error executing SQL statement: no such table: scores"));
    // Rows compares order as well as content, so scores has to be listed before moves.
    EXPECT_EQ(rawQuery("SELECT name FROM sqlite_master WHERE type = 'table';"), (Rows{{"scores"}, {"moves"}}));
    EXPECT_FALSE(ScoreManager::getInstance()->lastScore().has_value());
    EXPECT_FALSE(ScoreManager::getInstance()->allScores().has_value());
}

TEST_F(ScoreManagerTest, LaterLaunchFindsTheTableWithoutErrors) {
    ASSERT_TRUE(openScores());
    // Recorded although it is below 80, because with no last result the rule accepts any score.
    recordGame(30);
    restartEngine();

    // Started after the restart, so the error of the first launch stays out of the count.
    const platform::LogCapture log;
    ASSERT_TRUE(openScores());
    EXPECT_EQ(log.count("Error executing SQL statement"), 0u);
    ASSERT_TRUE(ScoreManager::getInstance()->lastScore().has_value());
    EXPECT_EQ(ScoreManager::getInstance()->lastScore()->score, 30);
}

TEST_F(ScoreManagerTest, FiveGamesKeepTheFirstTheBetterAndTheHighOnes) {
    ASSERT_TRUE(openScores());
    // 12 is kept as the first, 10 neither beats 12 nor reaches 80, 85 beats 12, 40 fails against
    // 85, and 80 is kept by the limit although it is below 85.
    for (const int score : {12, 10, 85, 40, 80}) recordGame(score);

    // Recording a result also clears the mark of the row before it, so just the newest row has
    // isLast 1.
    EXPECT_EQ(rawQuery("SELECT score, isLast FROM scores ORDER BY id;"), (Rows{{"12", "0"}, {"85", "0"}, {"80", "1"}}));
    const auto last = ScoreManager::getInstance()->lastScore();
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->score, 80);
    EXPECT_TRUE(last->isLast);
    const auto high = ScoreManager::getInstance()->allScores();
    ASSERT_TRUE(high.has_value());
    // The row with 12 is left out, as allScores returns results of 80 or more. 85 ahead of 80
    // here, and 90 up to 100 in RowsWrittenByHandReadBack, show row order and not order by score.
    ASSERT_EQ(high->size(), 2u);
    EXPECT_EQ((*high)[0].score, 85);
    EXPECT_FALSE((*high)[0].isLast);
    EXPECT_EQ((*high)[1].score, 80);
    EXPECT_TRUE((*high)[1].isLast);
}

TEST_F(ScoreManagerTest, ScoreEqualToTheLastAndBelow80IsNotRecorded) {
    ASSERT_TRUE(openScores());
    recordGame(50, "00:02:00");
    // The rule asks for strictly more than the last, so 50 against 50 fails. The differing times
    // show which of the two games was stored.
    recordGame(50, "00:03:00");

    EXPECT_EQ(rawQuery("SELECT score, time, isLast FROM scores;"), (Rows{{"50", "00:02:00", "1"}}));
}

TEST_F(ScoreManagerTest, NoHighResultsWhenEveryScoreIsBelow80) {
    ASSERT_TRUE(openScores());
    // Each score beats the one before, so all three are recorded, and 79 sits just under the
    // limit.
    for (const int score : {12, 30, 79}) recordGame(score);

    EXPECT_EQ(rawQuery("SELECT count(*) FROM scores;"), (Rows{{"3"}}));
    // With rows present but none high enough the result is no value, not an empty list.
    EXPECT_FALSE(ScoreManager::getInstance()->allScores().has_value());
    ASSERT_TRUE(ScoreManager::getInstance()->lastScore().has_value());
    EXPECT_EQ(ScoreManager::getInstance()->lastScore()->score, 79);
}

TEST_F(ScoreManagerTest, RecordedRowCarriesItsFields) {
    ASSERT_TRUE(openScores());
    recordGame(64, "01:02:03");

    const auto last = ScoreManager::getInstance()->lastScore();
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->id, 1);
    EXPECT_EQ(last->score, 64);
    EXPECT_EQ(last->time, "01:02:03");
    EXPECT_TRUE(last->isLast);
}

TEST_F(ScoreManagerTest, RowsWrittenByHandReadBack) {
    ASSERT_TRUE(openScores());
    // The values text is pasted into the INSERT as SQL, so it carries its own quotes and can hold
    // NULL.
    struct Case {
        const char* values;  // score, time, date, isLast
        ScoreModel expected;
    };
    // Any nonzero isLast, 7 or -3, reads as true, while 0 and NULL read as false. NULL texts
    // become empty strings. All scores are above 80, or allScores would not return them.
    const Case cases[] = {
        {"90, '00:04:00', '2024-01-02 03:04:05', 7", {1, 90, "00:04:00", "2024-01-02 03:04:05", true}},
        {"95, '00:05:00', '2024-01-02 03:04:06', 0", {2, 95, "00:05:00", "2024-01-02 03:04:06", false}},
        {"99, NULL, NULL, -3", {3, 99, "", "", true}},
        {"100, '00:09:00', '2024-01-02 03:04:07', NULL", {4, 100, "00:09:00", "2024-01-02 03:04:07", false}},
    };
    for (const Case& c : cases)
        rawQuery(std::string("INSERT INTO scores (score, time, date, isLast) VALUES (") + c.values + ");");

    const auto rows = ScoreManager::getInstance()->allScores();
    ASSERT_TRUE(rows.has_value());
    // Fatal on purpose, because the loop uses the same index for rows and cases.
    ASSERT_EQ(rows->size(), std::size(cases));
    for (size_t i = 0; i < rows->size(); ++i) {
        SCOPED_TRACE(cases[i].values);
        const ScoreModel& row = (*rows)[i];
        const ScoreModel& expected = cases[i].expected;
        EXPECT_EQ(row.id, expected.id);
        EXPECT_EQ(row.score, expected.score);
        EXPECT_EQ(row.time, expected.time);
        EXPECT_EQ(row.date, expected.date);
        EXPECT_EQ(row.isLast, expected.isLast);
    }
}

TEST_F(ScoreManagerTest, TimeTextIsStoredAsGivenNeverAsSql) {
    ASSERT_TRUE(openScores());
    // Spliced into a quoted literal, this text would end the INSERT and drop the table. It has to
    // come back character for character.
    const char* const hostile = "00:00:01'); DROP TABLE scores; --";
    recordGame(20, hostile);

    EXPECT_EQ(rawQuery("SELECT time FROM scores;"), (Rows{{hostile}}));
}

TEST_F(ScoreManagerTest, DateIsUtcNow) {
    // Five and a half hours east of UTC, written without any zone database.
    const TimeZone zone("VRL-5:30");
    ASSERT_TRUE(openScores());
    recordGame(42);

    const auto last = ScoreManager::getInstance()->lastScore();
    ASSERT_TRUE(last.has_value());
    ASSERT_EQ(last->date.size(), 19u) << last->date;
    // Zeroed first, because strptime fills in just the fields its format names.
    std::tm parsed{};
    ASSERT_NE(strptime(last->date.c_str(), "%Y-%m-%d %H:%M:%S", &parsed), nullptr) << last->date;
    // timegm reads the fields as UTC whatever the zone is. A local time stored by mistake would be
    // 19800 seconds off, far outside the 5 allowed.
    EXPECT_NEAR(static_cast<double>(timegm(&parsed)), static_cast<double>(std::time(nullptr)), 5.0) << last->date;
}

TEST_F(ScoreManagerTest, DateComesFromTheWallClockTheTestsSet) {
    // 2023-11-14 22:13:20 UTC, half a second in.
    platform::engine().setWallClock([] { return 1'700'000'000'500'000'000LL; });
    ASSERT_TRUE(openScores());
    recordGame(42);
    // The clock counts nanoseconds: 1700000000 whole seconds give this text, and the half second
    // leaves no trace in it.
    EXPECT_EQ(rawQuery("SELECT date FROM scores;"), (Rows{{"2023-11-14 22:13:20"}}));
}

}  // namespace
