// DBEngineTest.cpp: the score connection on damaged files, unwritable folders and failing commits.
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
        EXPECT_FALSE(ScoreManager::getInstance()->lastScore().has_value());
        EXPECT_FALSE(ScoreManager::getInstance()->allScores().has_value());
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
        // After the games that could be copied from the damaged file, if any.
        EXPECT_EQ(rawQuery("SELECT score, isLast FROM scores ORDER BY id DESC LIMIT 2;").at(0),
                  (Rows::value_type{"85", "1"}));
        EXPECT_EQ(rawQuery("SELECT count(*) FROM scores WHERE isLast = 1;"), (Rows{{"1"}}));
        EXPECT_EQ(rawQuery("PRAGMA integrity_check;"), (Rows{{"ok"}}));
    }
    // Nothing was moved aside or left behind next to the score file, its log and the log's record.
    bool onlyTheDatabaseIsThere() const {
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            const std::string name = entry.path().filename().string();
            const bool database = name == "vorlen.sqlite3" || name == "vorlen.sqlite3-wal" ||
                                  name == "vorlen.sqlite3-shm" || name == "vorlen.sqlite3-id";
            if (name.rfind("vorlen.sqlite3", 0) == 0 && !database) return false;
        }
        return std::filesystem::exists(dbPath());
    }
    // A launch that records `score` and dies without closing the database, as a crash would.
    void recordAndDie(const int score) {
        platform::Engine::destroy();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            platform::logging::setQuiet(true);
            startEngine();
            const bool opened = openScores();
            recordGame(score);
            _exit(opened ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child could not record, status " << status;
        startEngine();
    }
    // Permissions do not hold for root: `steps` run in a child process that gives up root first,
    // on the folder handed to that user. Their failures are printed as they happen and reported by
    // the child's exit status.
    template <typename Steps>
    void withoutRoot(const Steps& steps) {
        platform::Engine::destroy();
        if (geteuid() == 0) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
                ASSERT_EQ(::chown(entry.path().c_str(), 65534, 65534), 0);
            }
            ASSERT_EQ(::chown(folder.path().c_str(), 65534, 65534), 0);
        }
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
            ::chmod(folder.path().c_str(), 0555);
            if (canCreateFileIn(folder.path())) _exit(11);
            startEngine();
            steps();
            platform::Engine::destroy();
            _exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        startEngine();
        ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
        if (WEXITSTATUS(status) == 10) GTEST_SKIP() << "could not give up root to test a permission";
        if (WEXITSTATUS(status) == 11) GTEST_SKIP() << "this user can write into a read-only folder";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the steps above failed";
    }
    // The game's connection's value of a pragma.
    static std::string pragma(const char* const name) {
        sqlite3_stmt* statement = nullptr;
        std::string value;
        const std::string sql = std::string("PRAGMA ") + name + ";";
        if (sqlite3_prepare_v2(DBEngine::getDatabase(), sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
        return value;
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
        platform::Engine::destroy();
        writeBytes(dbPath(), truncated);
        startEngine();
        playOnDamagedFile("", name);
        EXPECT_EQ(readBytes(name), truncated);
    }
}

struct DamagedPage {
    const char* name;
    double at;  // where the page lies in the file, as a share of its pages
};

class DamagedPageTest : public DBEngineTest, public ::testing::WithParamInterface<DamagedPage> {};

// One page of a file of 2000 games overwritten: the games on the other pages are copied into the
// new file, each as it was; the damaged file is kept aside untouched.
TEST_P(DamagedPageTest, GamesOnTheSoundPagesAreCopiedIntoTheNewFile) {
    makeDatabase(2000);
    const Rows before = rawQuery("SELECT id, score, time, date FROM scores ORDER BY id;");
    ASSERT_EQ(before.size(), 2000u);
    std::string bytes = readBytes(dbPath());
    const size_t pages = bytes.size() / 4096;
    ASSERT_GT(pages, 10u);
    // Pages are counted from 1 by SQLite; the moves table's page of its own (empty here) holds no game.
    const size_t movesPage =
        std::stoul(rawQuery("SELECT rootpage FROM sqlite_master WHERE name = 'moves';").at(0).at(0));
    size_t page = std::max<size_t>(2, static_cast<size_t>(GetParam().at * static_cast<double>(pages)));
    if (page + 1 == movesPage) ++page;
    std::mt19937 random(5);
    for (size_t i = page * 4096; i < (page + 1) * 4096 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(random());
    platform::Engine::destroy();
    writeBytes(dbPath(), bytes);
    startEngine();

    const platform::LogCapture log;
    ASSERT_TRUE(openScores());
    EXPECT_TRUE(log.contains("Score database " + dbPath() + " is damaged"));
    const Rows after = rawQuery("SELECT id, score, time, date FROM scores ORDER BY id;");
    // A page holds some hundred games; those on it are lost, no other.
    EXPECT_LT(after.size(), 2000u);
    EXPECT_GT(after.size(), 2000u - 250u);
    EXPECT_TRUE(log.contains("Copied " + std::to_string(after.size()) +
                             " games that read back whole from the damaged score file " + dbPath() + ".damaged-"));
    size_t matched = 0;
    for (const auto& row : after) matched += std::find(before.begin(), before.end(), row) != before.end();
    EXPECT_EQ(matched, after.size()) << "a copied game differs from the one in the damaged file";
    EXPECT_EQ(rawQuery("SELECT count(*) FROM scores WHERE isLast = 1;"), (Rows{{"1"}}));
    EXPECT_EQ(rawQuery("SELECT isLast FROM scores ORDER BY id DESC LIMIT 1;"), (Rows{{"1"}}));
    EXPECT_EQ(rawQuery("PRAGMA integrity_check;"), (Rows{{"ok"}}));
    std::string aside;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        const std::string name = entry.path().string();
        if (name.find(".damaged-") != std::string::npos && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos) {
            aside = name;
        }
    }
    EXPECT_TRUE(readBytes(aside) == bytes) << "the damaged file was changed";

    recordGame(90);
    EXPECT_EQ(rawQuery("SELECT count(*) FROM scores WHERE isLast = 1;"), (Rows{{"1"}}));
    EXPECT_EQ(rawQuery("SELECT score FROM scores WHERE isLast = 1;"), (Rows{{"90"}}));
}

INSTANTIATE_TEST_SUITE_P(Pages, DamagedPageTest,
                         ::testing::Values(DamagedPage{"first", 0.0}, DamagedPage{"middle", 0.5},
                                           DamagedPage{"last", 0.99}),
                         [](const auto& info) { return std::string(info.param.name); });

// The log holds the newest results until it is folded into the file: moved aside with the file,
// it keeps them, and the new file beside it starts with no log of another's.
TEST_F(DBEngineTest, DamagedFileIsKeptAsideWithItsLogAndTheNewFileGetsNoneOfIt) {
    makeDatabase(2000);
    recordAndDie(85);
    ASSERT_TRUE(std::filesystem::exists(dbPath() + "-wal")) << "the result was folded into the file";
    std::string bytes = readBytes(dbPath());
    ASSERT_GT(bytes.size(), 20u * 4096u);
    std::mt19937 random(11);
    for (size_t i = 8 * 4096; i < 16 * 4096; ++i) bytes[i] = static_cast<char>(random());
    platform::Engine::destroy();
    writeBytes(dbPath(), bytes);
    const std::string log = readBytes(dbPath() + "-wal");
    startEngine();

    const std::string aside = dbPath() + ".damaged-20231114-221320";
    playOnDamagedFile("", aside);
    // Compared whole, not printed: they are many pages long.
    EXPECT_TRUE(readBytes(aside) == bytes) << "the damaged file was changed (its log folded into it?)";
    EXPECT_TRUE(readBytes(aside + "-wal") == log) << "its log was not kept as it was";
    EXPECT_TRUE(std::filesystem::exists(aside + "-shm"));
    // The damaged file with its log still reads the last result, which only the log held.
    sqlite3* kept = nullptr;
    ASSERT_EQ(sqlite3_open_v2(aside.c_str(), &kept, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* last = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(kept, "SELECT score, isLast FROM scores WHERE id = 2001;", -1, &last, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(last), SQLITE_ROW) << sqlite3_errmsg(kept);
    EXPECT_EQ(sqlite3_column_int(last, 0), 85);
    EXPECT_EQ(sqlite3_column_int(last, 1), 1);
    sqlite3_finalize(last);
    sqlite3_close(kept);
}

TEST_F(DBEngineTest, ResultsGoToTheLogAndOutliveAGameThatDiesWithoutClosing) {
    ASSERT_TRUE(openScores());
    EXPECT_EQ(pragma("journal_mode"), "wal");
    EXPECT_EQ(pragma("synchronous"), "1") << "not NORMAL: each commit would wait for the disk";
    recordGame(30);
    recordAndDie(85);

    ASSERT_TRUE(openScores());
    EXPECT_EQ(rawQuery("SELECT score, isLast FROM scores ORDER BY id;"), (Rows{{"30", "0"}, {"85", "1"}}));
    EXPECT_EQ(rawQuery("PRAGMA integrity_check;"), (Rows{{"ok"}}));
    // Closed, the game leaves the one file a player would copy, holding everything.
    platform::Engine::destroy();
    EXPECT_FALSE(std::filesystem::exists(dbPath() + "-wal"));
    EXPECT_FALSE(std::filesystem::exists(dbPath() + "-shm"));
    EXPECT_EQ(rawQuery("SELECT score FROM scores ORDER BY id;"), (Rows{{"30"}, {"85"}}));
}

// Games finished while another program holds the write lock are kept, in order, and written by the
// rule against what the file holds once it is free; those still kept when the game closes are logged.
TEST_F(DBEngineTest, GamesFinishedWhileAnotherProgramWritesAreKeptAndWrittenInOrderOnceItIsFree) {
    ASSERT_TRUE(openScores());
    recordGame(30);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(dbPath().c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);

    const platform::LogCapture log;
    EXPECT_EQ(recordGame(85), ScoreManager::Outcome::Kept);
    EXPECT_EQ(recordGame(12), ScoreManager::Outcome::Kept);
    EXPECT_EQ(recordGame(90, "00:02:00"), ScoreManager::Outcome::Kept);
    EXPECT_TRUE(
        log.contains("Score database " + dbPath() +
                     " is held by another program; score 85 (time 00:01:30) is kept and recorded once it is free"));
    EXPECT_EQ(ScoreManager::getInstance()->keptResults(), 3u);
    EXPECT_NE(sqlite3_get_autocommit(DBEngine::getDatabase()), 0) << "left inside a transaction";
    EXPECT_FALSE(ScoreManager::getInstance()->writeKept()) << "written while the other program still writes";
    // The other program's own result, marked as the last one, as another copy of the game writes it.
    ASSERT_EQ(sqlite3_exec(other,
                           "UPDATE scores SET isLast = 0; INSERT INTO scores (score, time, date, isLast) "
                           "VALUES (40, '00:09:00', '2026-01-01 00:00:00', 1); COMMIT;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    EXPECT_TRUE(onlyTheDatabaseIsThere()) << "a file that is only locked was moved";

    EXPECT_TRUE(ScoreManager::getInstance()->writeKept());
    EXPECT_EQ(ScoreManager::getInstance()->keptResults(), 0u);
    EXPECT_EQ(
        rawQuery("SELECT score, time, isLast FROM scores ORDER BY id;"),
        (Rows{{"30", "00:01:30", "0"}, {"40", "00:09:00", "0"}, {"85", "00:01:30", "0"}, {"90", "00:02:00", "1"}}));
    EXPECT_TRUE(log.contains("Recorded the kept score 90 (time 00:02:00)"));

    // Held again until the game closes.
    ASSERT_EQ(sqlite3_open_v2(dbPath().c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(recordGame(95, "00:03:00"), ScoreManager::Outcome::Kept);
    platform::Engine::destroy();
    EXPECT_TRUE(log.contains(
        "Score 95 (time 00:03:00) was not recorded: another program held the score database until the game closed"));
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    startEngine();
}

// Another program holding the file with BEGIN EXCLUSIVE at launch: a file with a rollback journal,
// as an earlier version of the game left it, cannot even be read meanwhile; a logged file can.
TEST_F(DBEngineTest, DatabaseHeldByAnotherProgramAtLaunchIsUsedNotMoved) {
    for (const bool logged : {false, true}) {
        SCOPED_TRACE(logged ? "logged file" : "file with a rollback journal");
        platform::Engine::destroy();
        std::filesystem::remove(dbPath());
        startEngine();
        ASSERT_TRUE(openScores());
        recordGame(30);
        platform::Engine::destroy();
        if (!logged) {
            ASSERT_EQ(rawQuery("PRAGMA journal_mode=DELETE;"), (Rows{{"delete"}}));
        }
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open_v2(dbPath().c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);

        startEngine();
        const platform::LogCapture log;
        const auto before = std::chrono::steady_clock::now();
        EXPECT_TRUE(DBEngine::open());
        const auto waited = std::chrono::steady_clock::now() - before;
        ScoreManager::getInstance()->setupDatabase();
        // Nothing waits for the lock (it used to, 3 s a statement).
        EXPECT_LT(waited, std::chrono::milliseconds(2000)) << "waited for the other program";
        EXPECT_EQ(log.contains("Score database " + dbPath() + " is in use by another program"), !logged);
        EXPECT_FALSE(log.contains("is damaged"));
        ASSERT_EQ(sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
        EXPECT_EQ(pragma("journal_mode"), logged ? "wal" : "delete");
        EXPECT_TRUE(onlyTheDatabaseIsThere());

        recordGame(40);
        EXPECT_EQ(rawQuery("SELECT score, isLast FROM scores ORDER BY id;"), (Rows{{"30", "0"}, {"40", "1"}}));
        // The next launch that finds the file free moves it to the log.
        restartEngine();
        ASSERT_TRUE(openScores());
        EXPECT_EQ(pragma("journal_mode"), "wal");
    }
}

TEST_F(DBEngineTest, FolderThatCannotBeWrittenIsReported) {
    withoutRoot([this] { playOnUnusableFile(); });
    EXPECT_FALSE(std::filesystem::exists(dbPath()));
}

// A logged file cannot have its log made there, so it is read as it stands; a file with a rollback
// journal, as an earlier version of the game left it, cannot be switched to the log and keeps it.
TEST_F(DBEngineTest, DatabaseInAFolderThatBecameReadOnlyStillReadsAndLosesNothing) {
    for (const bool logged : {true, false}) {
        SCOPED_TRACE(logged ? "logged file" : "file with a rollback journal");
        ASSERT_TRUE(openScores());
        recordGame(40);
        platform::Engine::destroy();
        if (!logged) {
            ASSERT_EQ(rawQuery("PRAGMA journal_mode=DELETE;"), (Rows{{"delete"}}));
        }
        const std::string bytes = readBytes(dbPath());

        withoutRoot([this, logged] {
            const platform::LogCapture log;
            ASSERT_TRUE(openScores());
            EXPECT_TRUE(log.contains(logged ? "Score database " + dbPath() + " is in a folder that cannot be written"
                                            : "Score database " + dbPath() + " keeps its journal"));
            recordGame(90);
            EXPECT_TRUE(log.contains("attempt to write a readonly database"));
            EXPECT_NE(sqlite3_get_autocommit(DBEngine::getDatabase()), 0) << "left inside a transaction";
            ASSERT_TRUE(ScoreManager::getInstance()->lastScore().has_value());
            EXPECT_EQ(ScoreManager::getInstance()->lastScore()->score, 40);
        });
        EXPECT_EQ(readBytes(dbPath()), bytes);
        EXPECT_TRUE(onlyTheDatabaseIsThere());
        ::chmod(folder.path().c_str(), 0755);
        std::filesystem::remove(dbPath());
    }
}

TEST_F(DBEngineTest, FailedCommitRollsBackAndTheNextGameIsRecorded) {
    ASSERT_TRUE(openScores());
    recordGame(30);
    // A full disk: the log cannot grow, so the commit that appends to it fails.
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit unlimited = limit;
    limit.rlim_cur = std::filesystem::file_size(dbPath() + "-wal");
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);

    const platform::LogCapture log;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    recordGame(85);
    setrlimit(RLIMIT_FSIZE, &unlimited);
    signal(SIGXFSZ, oldHandler);
    // SQLite rolls back a commit that could not be written.
    EXPECT_TRUE(log.contains("Error executing SQL statement: disk I/O error"));
    EXPECT_TRUE(log.contains("Failed to record score 85 (time 00:01:30): disk I/O error"))
        << "the lost score is not named";
    EXPECT_NE(sqlite3_get_autocommit(DBEngine::getDatabase()), 0) << "left inside a transaction";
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
