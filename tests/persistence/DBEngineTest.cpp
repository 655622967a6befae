// DBEngineTest.cpp: the score connection on damaged files, unwritable folders and failing commits.
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

#include <random>

#include "PersistenceTest.h"
#include "platform/core/Log.h"

using persistence::DBEngine;
using persistence::ScoreManager;

namespace {

class DBEngineTest : public PersistenceTest {
protected:
    // A database of `rows` recorded games, spread over many pages.
    void makeDatabase(const int rows) {
        ASSERT_TRUE(openScores());
        DBEngine::transaction();
        for (int i = 0; i < rows; ++i) ScoreManager::getInstance()->newScore(i % 101, "00:10:00");
        DBEngine::commit();
        restartEngine();
    }
    // Runs a whole launch and two game overs; nothing may reach the file.
    void playOnUnusableFile() {
        const platform::LogCapture log;
        EXPECT_FALSE(openScores());
        EXPECT_TRUE(log.contains("Failed to open database: " + dbPath()));
        EXPECT_EQ(DBEngine::getDatabase(), nullptr);
        recordGame(85);
        recordGame(12);
        EXPECT_EQ(ScoreManager::getInstance()->lastScore(), nullptr);
        EXPECT_EQ(ScoreManager::getInstance()->allScores(), nullptr);
        EXPECT_FALSE(DBEngine::execute("SELECT 1;"));
        platform::Engine::destroy();
    }
    static bool canCreateFileIn(const std::string& folder) {
        const std::string probe = folder + "probe";
        const int fd = ::open(probe.c_str(), O_CREAT | O_WRONLY, 0644);
        if (fd < 0) return false;
        ::close(fd);
        ::unlink(probe.c_str());
        return true;
    }
};

TEST_F(DBEngineTest, FileOfRandomBytesIsReportedAndLeftAlone) {
    std::mt19937 random(7);
    std::string bytes(8192, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    writeBytes(dbPath(), bytes);

    playOnUnusableFile();
    EXPECT_EQ(readBytes(dbPath()), bytes);
}

TEST_F(DBEngineTest, TruncatedDatabaseIsReportedAndLeftAlone) {
    makeDatabase(2000);
    std::string bytes = readBytes(dbPath());
    ASSERT_GT(bytes.size(), 8u * 4096u);
    for (const size_t keep : {bytes.size() / 2, size_t{100}}) {
        SCOPED_TRACE(keep);
        const std::string truncated = bytes.substr(0, keep);
        writeBytes(dbPath(), truncated);
        restartEngine();
        playOnUnusableFile();
        EXPECT_EQ(readBytes(dbPath()), truncated);
    }
}

TEST_F(DBEngineTest, FolderThatCannotBeWrittenIsReported) {
    ASSERT_EQ(::chmod(folder.path().c_str(), 0555), 0);
    if (canCreateFileIn(folder.path())) GTEST_SKIP() << "this user can write into a read-only folder";
    restartEngine();

    playOnUnusableFile();
    EXPECT_FALSE(std::filesystem::exists(dbPath()));
}

TEST_F(DBEngineTest, DatabaseInAFolderThatBecameReadOnlyStillReadsAndLosesNothing) {
    ASSERT_TRUE(openScores());
    recordGame(40);
    restartEngine();
    const std::string bytes = readBytes(dbPath());
    ASSERT_EQ(::chmod(folder.path().c_str(), 0555), 0);
    if (canCreateFileIn(folder.path())) GTEST_SKIP() << "this user can write into a read-only folder";

    const platform::LogCapture log;
    ASSERT_TRUE(openScores());
    recordGame(90);

    EXPECT_TRUE(log.contains("Failed to record score 90"));
    EXPECT_NE(sqlite3_get_autocommit(DBEngine::getDatabase()), 0) << "left inside a transaction";
    ASSERT_NE(ScoreManager::getInstance()->lastScore(), nullptr);
    EXPECT_EQ(ScoreManager::getInstance()->lastScore()->score, 40);
    platform::Engine::destroy();
    EXPECT_EQ(readBytes(dbPath()), bytes);
}

TEST_F(DBEngineTest, FailedCommitRollsBackAndTheNextGameIsRecorded) {
    ASSERT_TRUE(openScores());
    recordGame(30);
    // Another reader holding its lock makes the commit fail.
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2(dbPath().c_str(), &reader, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM scores;", nullptr, nullptr, nullptr), SQLITE_OK);

    const platform::LogCapture log;
    recordGame(85);
    EXPECT_TRUE(log.contains("Error executing SQL statement: database is locked"));
    EXPECT_TRUE(log.contains("Rolled back"));
    EXPECT_NE(sqlite3_get_autocommit(DBEngine::getDatabase()), 0) << "left inside a transaction";
    sqlite3_exec(reader, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    EXPECT_EQ(rawQuery("SELECT score, isLast FROM scores ORDER BY id;"), (Rows{{"30", "1"}}));

    recordGame(86);
    EXPECT_EQ(rawQuery("SELECT score, isLast FROM scores ORDER BY id;"), (Rows{{"30", "0"}, {"86", "1"}}));
}

TEST_F(DBEngineTest, FailedWriteUndoesTheClearedMark) {
    ASSERT_TRUE(openScores());
    recordGame(30);
    // A table that refuses new rows, as a full disk would.
    ASSERT_TRUE(
        DBEngine::execute("CREATE TRIGGER refuse BEFORE INSERT ON scores BEGIN SELECT RAISE(ABORT, 'refused'); END;"));

    const platform::LogCapture log;
    recordGame(85);
    EXPECT_TRUE(log.contains("Failed to record score 85 (time 00:01:30): refused"));
    EXPECT_NE(sqlite3_get_autocommit(DBEngine::getDatabase()), 0) << "left inside a transaction";
    EXPECT_EQ(rawQuery("SELECT score, isLast FROM scores ORDER BY id;"), (Rows{{"30", "1"}}));
}

}  // namespace
