// DBEngineTest.cpp: the score connection on damaged files, unwritable folders and failing commits.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <utility>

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
    // A launch on a damaged file: it is moved to `aside`, and two games are recorded in a new one.
    void playOnDamagedFile(const std::string& problem, const std::string& aside) {
        platform::engine().setWallClock([] { return 1'700'000'000LL * 1'000'000'000LL; });
        const platform::LogCapture log;
        ASSERT_TRUE(openScores());
        EXPECT_TRUE(log.contains("Score database " + dbPath() + " is damaged (" + problem))
            << "the damage is not reported";
        EXPECT_TRUE(log.contains("kept as " + aside + ", recording goes on in a new database"));
        EXPECT_TRUE(std::filesystem::exists(aside));
        recordGame(85);
        recordGame(12);
        EXPECT_EQ(rawQuery("SELECT score, isLast FROM scores ORDER BY id;"), (Rows{{"85", "1"}}));
        EXPECT_EQ(rawQuery("PRAGMA integrity_check;"), (Rows{{"ok"}}));
    }
    // Nothing was moved aside or left behind next to the score file.
    bool onlyTheDatabaseIsThere() const {
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("vorlen.sqlite3", 0) == 0 && name != "vorlen.sqlite3") return false;
        }
        return std::filesystem::exists(dbPath());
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

TEST_F(DBEngineTest, FileOfRandomBytesIsKeptAsideAndRecordingGoesOn) {
    std::mt19937 random(7);
    std::string bytes(8192, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    writeBytes(dbPath(), bytes);
    restartEngine();

    playOnDamagedFile("file is not a database", dbPath() + ".damaged-20231114-221320");
    EXPECT_EQ(readBytes(dbPath() + ".damaged-20231114-221320"), bytes);
}

TEST_F(DBEngineTest, TruncatedDatabaseIsKeptAsideEachTimeUnderANameOfItsOwn) {
    makeDatabase(2000);
    std::string bytes = readBytes(dbPath());
    ASSERT_GT(bytes.size(), 8u * 4096u);
    const std::string aside = dbPath() + ".damaged-20231114-221320";
    for (const auto& [keep, name] : {std::pair{bytes.size() / 2, aside}, std::pair{size_t{100}, aside + "-2"}}) {
        SCOPED_TRACE(keep);
        const std::string truncated = bytes.substr(0, keep);
        writeBytes(dbPath(), truncated);
        restartEngine();
        playOnDamagedFile("", name);
        EXPECT_EQ(readBytes(name), truncated);
    }
}

TEST_F(DBEngineTest, WriteWhileAnotherProgramHoldsTheDatabaseWaitsThenSkipsThatOneResult) {
    ASSERT_TRUE(openScores());
    recordGame(30);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(dbPath().c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);

    const platform::LogCapture log;
    const auto before = std::chrono::steady_clock::now();
    recordGame(85);
    const auto waited = std::chrono::steady_clock::now() - before;
    EXPECT_GE(waited, std::chrono::seconds(2)) << "gave up without waiting for the other program";
    EXPECT_TRUE(log.contains("Score database " + dbPath() +
                             " is locked by another program; score 85 (time 00:01:30) was not recorded"));
    EXPECT_NE(sqlite3_get_autocommit(DBEngine::getDatabase()), 0) << "left inside a transaction";
    ASSERT_EQ(sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_TRUE(onlyTheDatabaseIsThere()) << "a file that is only locked was moved";

    recordGame(86);
    EXPECT_EQ(rawQuery("SELECT score, isLast FROM scores ORDER BY id;"), (Rows{{"30", "0"}, {"86", "1"}}));
}

TEST_F(DBEngineTest, DatabaseHeldByAnotherProgramAtLaunchIsUsedNotMoved) {
    ASSERT_TRUE(openScores());
    recordGame(30);
    restartEngine();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(dbPath().c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);

    const platform::LogCapture log;
    EXPECT_TRUE(openScores());
    EXPECT_TRUE(log.contains("Score database " + dbPath() + " is in use by another program"));
    EXPECT_FALSE(log.contains("is damaged"));
    ASSERT_EQ(sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_TRUE(onlyTheDatabaseIsThere());

    recordGame(40);
    EXPECT_EQ(rawQuery("SELECT score, isLast FROM scores ORDER BY id;"), (Rows{{"30", "0"}, {"40", "1"}}));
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
