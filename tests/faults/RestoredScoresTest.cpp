// RestoredScoresTest.cpp: a player copies a backup over the score file after a crash left the log
// of the old file beside it. The real binary is killed while it runs, the backup is copied in, and
// the next launch must show the backup's games, keeping the old log aside.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "KillableRun.h"
#include "ScratchDir.h"
#include "support/E2eSupport.h"

namespace {

namespace fs = std::filesystem;

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A value of the first row, as another program reads it; "" when it cannot.
std::string queryOne(const std::string& database, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, sql.c_str(),
            [](void* out, int columns, char** values, char**) {
                auto& text = *static_cast<std::string*>(out);
                if (text.empty() && columns > 0 && values[0]) text = values[0];
                return 0;
            },
            &value, nullptr);
    }
    sqlite3_close(db);
    return value;
}

// A closed, logged score file of `games` games, the last one marked.
void makeScoreFile(const std::string& database, const int games) {
    std::string sql =
        "PRAGMA journal_mode=WAL; CREATE TABLE scores (id INTEGER PRIMARY KEY, score INTEGER, time TEXT, date TEXT, "
        "isLast INTEGER); BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(games) +
        ") INSERT INTO scores (score, time, date, isLast) SELECT 80 + i % 21, '00:04:00', '2026-11-01 10:00:00', 0 "
        "FROM n; UPDATE scores SET isLast = 1 WHERE id = (SELECT max(id) FROM scores); COMMIT;";
    queryOne(database, sql);
}

TEST(RestoredScoresTest, BackupCopiedOverAfterACrashKeepsItsGamesAndTheOldLogIsKeptAside) {
    const ScratchDir scratch("restore");
    const std::string data = scratch.path() + "/data";
    fs::create_directories(data);
    const std::string database = data + "/vorlen.sqlite3";
    const std::string backup = scratch.path() + "/backup.sqlite3";
    makeScoreFile(backup, 2000);
    makeScoreFile(database, 4);
    ASSERT_EQ(queryOne(backup, "SELECT count(*) FROM scores;"), "2000");

    // A full board recorded, then the game is killed before it closes: its log stays.
    const std::string feed = scratch.path() + "/feed";
    ASSERT_EQ(mkfifo(feed.c_str(), 0600), 0);
    KillableRun run(feed, data);
    ASSERT_TRUE(run.started());
    FILE* lines = std::fopen(feed.c_str(), "w");
    ASSERT_NE(lines, nullptr);
    std::fputs("wait 5\n", lines);
    for (const auto& [column, row] : e2e::fullTour()) std::fprintf(lines, "cell %d %d\n", column, row);
    std::fputs("wait 1\n", lines);
    std::fflush(lines);
    for (int i = 0; i < 3000 && queryOne(database, "SELECT count(*) FROM scores WHERE score = 100;") != "1"; ++i) {
        usleep(10'000);
    }
    ASSERT_EQ(queryOne(database, "SELECT count(*) FROM scores WHERE score = 100;"), "1") << "the game was not recorded";
    run.kill();
    std::fclose(lines);
    const std::string leftLog = readBytes(database + "-wal");
    ASSERT_FALSE(leftLog.empty()) << "the kill left no log";

    // The player restores the backup with the game closed, as README says: the file alone.
    std::ofstream(database, std::ios::binary | std::ios::trunc) << readBytes(backup);

    const auto next = e2e::runScript("wait 5\nkey R\nwait 1\ndump scores.json\n", {}, scratch.path());
    ASSERT_EQ(next.status, 0) << next.err;
    const std::string reported = "Score database " + database +
                                 " has beside it a log that was not made for it (the file was replaced since); "
                                 "kept the log as ";
    const size_t at = next.err.find(reported);
    EXPECT_NE(at, std::string::npos) << next.err;
    if (at != std::string::npos) {
        const std::string aside = next.err.substr(at + reported.size(), next.err.find(',', at) - at - reported.size());
        EXPECT_EQ(aside.rfind(database + ".foreign-log-", 0), 0u) << aside;
        EXPECT_TRUE(readBytes(aside) == leftLog) << "the old log was not kept as it was";
    }

    const nlohmann::json dump = e2e::readJson(scratch.path() + "/scores.json");
    const auto count = e2e::nodesNamed(dump, "gameCount");
    ASSERT_EQ(count.size(), 1u);
    EXPECT_EQ(count[0]["text"], "2000 GAMES RECORDED");
    EXPECT_EQ(queryOne(database, "SELECT count(*) FROM scores;"), "2000");
    EXPECT_EQ(queryOne(database, "SELECT count(*) FROM scores WHERE isLast = 1;"), "1");
    EXPECT_EQ(queryOne(database, "PRAGMA integrity_check;"), "ok");
}

}  // namespace
