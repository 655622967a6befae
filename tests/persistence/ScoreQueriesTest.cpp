// ScoreQueriesTest.cpp: the scores view's queries on a real database file: every row in order, the
// best row, the count, and what they report when the table cannot be read.
#include <optional>

#include "PersistenceTest.h"
#include "platform/core/Log.h"

using persistence::DBEngine;
using persistence::ScoreManager;
using persistence::ScoreModel;

namespace {

// Opens the score store for every test, so each starts with an empty table and no recorded game.
class ScoreQueriesTest : public PersistenceTest {
protected:
    // The base runs first because the database needs a running engine. A fatal failure here keeps
    // the test body from running.
    void SetUp() override {
        PersistenceTest::SetUp();
        ASSERT_TRUE(openScores());
    }
    static ScoreManager& scores() { return *ScoreManager::getInstance(); }
    // Rows written by another program, in this order.
    void insert(const std::vector<std::string>& values) const {
        // Each entry is one VALUES list. The rows go in through a separate connection, past the
        // manager and its recording rule, so a test can set any score and any mark.
        for (const std::string& row : values) {
            rawQuery("INSERT INTO scores (score, time, date, isLast) VALUES (" + row + ");");
        }
    }
    // Reduces the rows to their scores, so that one comparison checks both number and order.
    static std::vector<int> scoresOf(const std::vector<ScoreModel>& rows) {
        std::vector<int> out;
        for (const ScoreModel& row : rows) out.push_back(row.score);
        return out;
    }
};

TEST_F(ScoreQueriesTest, EmptyTableHasNoRowsNoBestAndCountZero) {
    const platform::LogCapture log;
    const auto rows = scores().recordedScores();
    // An empty table is a successful read: the list has a value and is empty.
    ASSERT_TRUE(rows.has_value());
    EXPECT_TRUE(rows->empty());
    EXPECT_FALSE(scores().bestScore().has_value());
    EXPECT_EQ(scores().scoreCount(), 0);
    // bestScore gives no value both for an empty table and for a failed read, so the log is what
    // tells the two apart.
    EXPECT_EQ(log.count("Failed to read"), 0u);
}

TEST_F(ScoreQueriesTest, GamesRecordedByTheRuleComeBackInTheOrderTheyWereRecorded) {
    // 10, 40 and 30 are dropped against 12, 85 and 80. 80 and 81 do not beat the last result but
    // reach the limit, which leaves five rows.
    for (const int score : {12, 10, 85, 40, 80, 30, 95, 81}) recordGame(score, "00:03:00");

    const auto rows = scores().recordedScores();
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(scoresOf(*rows), (std::vector<int>{12, 85, 80, 95, 81}));
    std::vector<bool> marks;
    for (const ScoreModel& row : *rows) marks.push_back(row.isLast);
    EXPECT_EQ(marks, (std::vector<bool>{false, false, false, false, true}));
    EXPECT_EQ(scores().scoreCount(), 5);
    ASSERT_TRUE(scores().bestScore().has_value());
    // 95 is the fourth row, so the best is found by score and not by the mark of the last.
    EXPECT_EQ(scores().bestScore()->score, 95);
}

TEST_F(ScoreQueriesTest, RowsCarryEveryColumnAndOutliveTheNextQuery) {
    insert({"64, '01:02:03', '2026-03-04 05:06:07', 0", "99, NULL, NULL, 1"});

    const auto rows = scores().recordedScores();
    ASSERT_TRUE(rows.has_value());
    ASSERT_TRUE(scores().lastScore().has_value());  // another query, which empties the manager's list
    // Would fail if recordedScores handed out the manager's own list instead of one that belongs
    // to the caller.
    ASSERT_EQ(rows->size(), 2u);
    const ScoreModel& first = (*rows)[0];
    EXPECT_EQ(first.id, 1);
    EXPECT_EQ(first.score, 64);
    EXPECT_EQ(first.time, "01:02:03");
    EXPECT_EQ(first.date, "2026-03-04 05:06:07");
    EXPECT_FALSE(first.isLast);
    const ScoreModel& second = (*rows)[1];
    EXPECT_EQ(second.id, 2);
    // NULL reaches the caller as an empty string; the word NULL appears just in the output of
    // rawQuery.
    EXPECT_EQ(second.time, "");
    EXPECT_EQ(second.date, "");
    EXPECT_TRUE(second.isLast);
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores. bestId is the row's position counted from 1, as the table starts empty.
struct BestCase {
    const char* name;
    std::vector<std::string> rows;  // score, time, date, isLast
    int bestId;
};

class BestScoreTest : public ScoreQueriesTest, public ::testing::WithParamInterface<BestCase> {};

TEST_P(BestScoreTest, IsTheHighestScoreAndTheFirstGameThatReachedIt) {
    insert(GetParam().rows);
    const std::optional<ScoreModel> best = scores().bestScore();
    ASSERT_TRUE(best.has_value());
    // The id is compared because the score cannot separate equal bests: with 100, 50, 100 the
    // answer must be row 1, not row 3.
    EXPECT_EQ(best->id, GetParam().bestId);
}

// The best is placed last, before the last, and twice. The single row with score 0 shows that zero
// still counts as a result.
INSTANTIATE_TEST_SUITE_P(
    Tables, BestScoreTest,
    ::testing::Values(BestCase{"best_is_last", {"10, 'a', 'd', 0", "20, 'b', 'd', 1"}, 2},
                      BestCase{"best_before_the_last", {"10, 'a', 'd', 0", "90, 'b', 'd', 0", "85, 'c', 'd', 1"}, 2},
                      BestCase{"first_of_equal_bests", {"100, 'a', 'd', 0", "50, 'b', 'd', 0", "100, 'c', 'd', 1"}, 1},
                      BestCase{"one_row", {"0, 'a', 'd', 1"}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScoreQueriesTest, MissingTableIsReportedNotShownAsNoGames) {
    recordGame(50);
    // Dropped through another connection while the manager's database stays open, so its next
    // query is the one to find the table gone.
    rawQuery("DROP TABLE scores;");

    const platform::LogCapture log;
    // No value here, where an empty table gives an empty list and a count of 0.
    EXPECT_FALSE(scores().recordedScores().has_value());
    EXPECT_FALSE(scores().bestScore().has_value());
    EXPECT_FALSE(scores().scoreCount().has_value());
    EXPECT_TRUE(log.contains("Failed to read the recorded games from the score table: no such table: scores"));
    EXPECT_TRUE(log.contains("Failed to read the best game from the score table: no such table: scores"));
    EXPECT_TRUE(log.contains("Failed to read the number of recorded games from the score table"));
}

TEST_F(ScoreQueriesTest, ClosedDatabaseReportsEveryQueryAsUnreadable) {
    recordGame(50);
    DBEngine::close();

    const platform::LogCapture log;
    EXPECT_FALSE(scores().recordedScores().has_value());
    EXPECT_FALSE(scores().bestScore().has_value());
    EXPECT_FALSE(scores().scoreCount().has_value());
    // One report from each of the three queries; none of them fails silently.
    EXPECT_EQ(log.count("database is not open"), 3u);
}

TEST_F(ScoreQueriesTest, QueriesLeaveTheRecordingRuleAsItIs) {
    recordGame(60);
    // The queries run between two games so that any change they made to the last result would show
    // in what is recorded next.
    ASSERT_TRUE(scores().recordedScores().has_value());
    ASSERT_TRUE(scores().bestScore().has_value());
    ASSERT_TRUE(scores().scoreCount().has_value());
    recordGame(55);  // below the last and below 80
    recordGame(70);

    // 55 is dropped against 60, then 70 beats 60 and takes over the mark.
    EXPECT_EQ(rawQuery("SELECT score, isLast FROM scores ORDER BY id;"), (Rows{{"60", "0"}, {"70", "1"}}));
}

}  // namespace
