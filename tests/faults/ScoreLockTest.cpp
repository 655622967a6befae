// ScoreLockTest.cpp: the real binary playing while another program holds the score file: no frame
// waits for the lock, the scores view says the scores are busy, and the game's result is kept and
// written once the lock goes, or logged with its score when the game closes first.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdio>
#include <regex>
#include <sstream>
#include <string>

#include "KillableRun.h"
#include "LockHolder.h"
#include "ScratchDir.h"
#include "support/E2eSupport.h"

namespace {

struct LockCase {
    const char* name;
    const char* sql;
    bool scoresReadable;  // a reader of the logged file gets past this lock
};

// The ordinary lock of a program writing, and one that shuts every other connection out.
const LockCase kLocks[] = {
    {"writer", "BEGIN IMMEDIATE;", true},
    {"exclusive", "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE scores SET time = time;", false},
};

std::string query(const std::string& database, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, sql.c_str(),
            [](void* text, int columns, char** values, char**) {
                auto& all = *static_cast<std::string*>(text);
                for (int i = 0; i < columns; ++i) all += std::string(values[i] ? values[i] : "NULL") + " ";
                all += "|";
                return 0;
            },
            &out, nullptr);
    }
    sqlite3_close(db);
    return out;
}

// A logged score file holding one earlier game, as the game leaves it.
std::string makeScoreFile(const std::string& dir) {
    mkdir((dir + "/data").c_str(), 0755);
    const std::string database = dir + "/data/vorlen.sqlite3";
    query(database,
          "PRAGMA journal_mode=WAL; CREATE TABLE scores (id INTEGER PRIMARY KEY, score INTEGER, time TEXT, date TEXT, "
          "isLast INTEGER); INSERT INTO scores (score, time, date, isLast) VALUES (50, '00:05:00', "
          "'2026-12-01 10:00:00', 1);");
    return database;
}

// The board played to its end: a score of 100.
std::string fullGame() {
    std::ostringstream script;
    script << "wait 5\n";
    for (const auto& [column, row] : e2e::fullTour()) script << "cell " << column << " " << row << "\n";
    script << "wait 1\n";
    return script.str();
}

double frameMaxMs(const std::string& out) {
    std::smatch match;
    if (!std::regex_search(out, match, std::regex("frame_max_ms=([0-9.]+)"))) return -1;
    return std::stod(match[1]);
}

bool logged(const std::string& err, const std::string& line) {
    return err.find(line) != std::string::npos;
}

class ScoreLockTest : public ::testing::TestWithParam<LockCase> {};

TEST_P(ScoreLockTest, HeldForTheWholeRunNoFrameWaitsAndTheResultIsLoggedWithItsScore) {
    const ScratchDir scratch(std::string("lock-") + GetParam().name);
    const std::string database = makeScoreFile(scratch.path());
    LockHolder other(database, GetParam().sql);
    ASSERT_TRUE(other.holding());

    const std::string script = fullGame() + "button newGame\nwait 2\nkey R\nwait 1\ndump scores.json\n";
    const auto run = e2e::runScript(script, {"--stats"}, scratch.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const double slowest = frameMaxMs(run.out);
    ASSERT_GE(slowest, 0) << run.out;
    // A wait for the lock took seconds (3 s a statement); a frame of play takes milliseconds.
    EXPECT_LT(slowest, 1000) << "a frame waited for the other program";
    EXPECT_TRUE(logged(run.err, "Score database " + database + " is held by another program; score 100 (time "))
        << run.err;
    EXPECT_TRUE(logged(run.err, "Score 100 (time "));
    EXPECT_TRUE(logged(run.err, "was not recorded: another program held the score database until the game closed"))
        << run.err;

    const nlohmann::json dump = e2e::readJson(scratch.path() + "/scores.json");
    ASSERT_TRUE(dump.is_object()) << "the scores view was not reached";
    const auto notices = e2e::nodesNamed(dump, "notice");
    if (GetParam().scoresReadable) {
        EXPECT_TRUE(notices.empty());
        ASSERT_EQ(e2e::nodesNamed(dump, "gameCount").size(), 1u);
        EXPECT_EQ(e2e::nodesNamed(dump, "gameCount")[0]["text"], "1 GAME RECORDED");
    } else {
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0]["text"], "SCORES BUSY");
    }
    other.release();
    EXPECT_EQ(query(database, "SELECT score, isLast FROM scores ORDER BY id;"), "50 1 |");
}

// The script comes through a pipe, so that the lock goes while the game runs.
TEST_P(ScoreLockTest, ResultKeptWhileHeldIsWrittenOnceTheLockGoes) {
    const ScratchDir scratch(std::string("unlock-") + GetParam().name);
    const std::string database = makeScoreFile(scratch.path());
    LockHolder other(database, GetParam().sql);
    ASSERT_TRUE(other.holding());
    const std::string feed = scratch.path() + "/feed";
    ASSERT_EQ(mkfifo(feed.c_str(), 0600), 0);

    KillableRun run(feed, scratch.path() + "/data");
    ASSERT_TRUE(run.started());
    FILE* lines = std::fopen(feed.c_str(), "w");
    ASSERT_NE(lines, nullptr);
    std::fputs(fullGame().c_str(), lines);
    std::fflush(lines);
    bool kept = false;
    for (std::string line; !kept && run.nextLine(line);) kept = logged(line, "score 100 (time ");
    ASSERT_TRUE(kept) << "the result was not kept";
    EXPECT_EQ(query(database, "SELECT score FROM scores WHERE score = 100;"), "") << "written under the lock";

    other.release();
    std::fputs("wait 3\nquit\n", lines);
    std::fclose(lines);
    EXPECT_EQ(run.wait(), 0);
    bool written = false;
    for (const std::string& line : run.lines()) written = written || logged(line, "Recorded the kept score 100");
    EXPECT_TRUE(written);
    EXPECT_EQ(query(database, "SELECT score, isLast FROM scores ORDER BY id;"), "50 0 |100 1 |");
}

INSTANTIATE_TEST_SUITE_P(Locks, ScoreLockTest, ::testing::ValuesIn(kLocks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
