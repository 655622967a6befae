// KillTest.cpp: the real binary playing games (full boards, abandoned games, undo, settings changes)
// is killed with SIGKILL at random points of its session, again and again on one data folder.
// After each kill the settings file parses, the score file passes its integrity check with at most
// one last result, every game recorded before the kill is still there, and nothing damaged or
// half-written is left to be read or set aside.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "KillableRun.h"
#include "ScratchDir.h"
#include "support/E2eSupport.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKills = 20;

// id, score, time, date: what a recorded game is (its last-result mark may move on).
using Row = std::tuple<int, int, std::string, std::string>;

struct ScoreFile {
    std::string integrity;
    std::vector<Row> rows;
    int marked = 0;
};

std::string column(sqlite3_stmt* statement, int index) {
    const unsigned char* text = sqlite3_column_text(statement, index);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// Opened read-write, as the game opens it: a journal left by a killed write is rolled back, a log
// is read (and folded into the file on closing).
ScoreFile readScoreFile(const std::string& path) {
    ScoreFile file;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        file.integrity = std::string("cannot open: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        return file;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        file.integrity = column(statement, 0);
    } else {
        file.integrity = sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    if (sqlite3_prepare_v2(db, "SELECT id, score, time, date, isLast FROM scores ORDER BY id", -1, &statement,
                           nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            file.rows.emplace_back(sqlite3_column_int(statement, 0), sqlite3_column_int(statement, 1),
                                   column(statement, 2), column(statement, 3));
            file.marked += sqlite3_column_int(statement, 4) == 1;
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return file;
}

std::string cells(const std::vector<std::pair<int, int>>& path) {
    std::string text;
    for (const auto& [column, row] : path) text += "cell " + std::to_string(column) + " " + std::to_string(row) + "\n";
    return text;
}

// Three rounds of: a full board (always recorded: it scores 100), the end panel's new game, an
// abandoned game with an undo, and a change of every kind of setting.
std::string session() {
    const auto tour = e2e::fullTour();
    const std::vector<std::pair<int, int>> opening(tour.begin(), tour.begin() + 6);
    const char* const skins[] = {"star", "diamond", "spot"};
    std::string script = "wait 4.7\n";
    for (const char* skin : skins) {
        script += cells(tour) + "wait 1\nbutton newGame\nwait 1.7\n";
        // With the budget spent (it carries over from killed sessions) U opens the undo view: Escape closes it.
        script += cells(opening) + "key U\nkey Escape\nkey U\nkey Escape\nkey N\nwait 1.7\n";
        // The music switch, a skin and the hints switch; each change is written at once.
        script += "button settingsButton\nwait 0.3\ntap 472 307\nbutton " + std::string(skin) +
                  "\ntap 472 307\ntap 472 523\nkey Escape\nwait 0.3\n";
    }
    return script;
}

bool writtenAfter(const std::vector<std::string>& lines, size_t index) {
    return index + 1 < lines.size();
}

// Games whose "gameOver" line is followed by another: their record was committed before that line.
int finishedGames(const std::vector<std::string>& lines) {
    int games = 0;
    for (size_t i = 0; i < lines.size(); ++i) games += lines[i] == "gameOver" && writtenAfter(lines, i);
    return games;
}

int gameOverLines(const std::vector<std::string>& lines) {
    int games = 0;
    for (const auto& line : lines) games += line == "gameOver";
    return games;
}

// Line counts after which the game is writing: a game's record, or a settings change.
std::vector<size_t> writeMoments(const std::vector<std::string>& lines) {
    std::vector<size_t> moments;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == "gameOver" || lines[i].rfind("audio> music-volume", 0) == 0) moments.push_back(i + 1);
    }
    return moments;
}

// Files the game would trip over at its next start: damaged ones it set aside.
std::vector<std::string> setAside(const std::string& dir) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos) found.push_back(name);
    }
    return found;
}

bool containsAny(const std::vector<std::string>& lines, const std::vector<std::string>& fragments) {
    for (const auto& line : lines) {
        for (const auto& fragment : fragments) {
            if (line.find(fragment) != std::string::npos) return true;
        }
    }
    return false;
}

const std::vector<std::string> kDamageLines{"is damaged", "is unusable", "Failed to open database"};

TEST(KillTest, KilledSessionsLeaveSoundFilesAndKeepEveryRecordedGame) {
    const ScratchDir scratch("kill");
    const std::string data = scratch.path() + "/data";
    const std::string script = scratch.path() + "/session.script";
    std::ofstream(script) << session();

    // A whole session first: how many lines it writes, and that it plays to its end.
    KillableRun whole(script, data);
    ASSERT_TRUE(whole.started());
    ASSERT_EQ(whole.wait(), 0) << "the session script did not run to its end: "
                               << (whole.lines().empty() ? "" : whole.lines().back());
    const size_t sessionLines = whole.lines().size();
    ASSERT_EQ(gameOverLines(whole.lines()), 3);
    ASSERT_GT(sessionLines, 100u);

    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<size_t> anyLine(1, sessionLines - 1);
    const std::vector<size_t> writes = writeMoments(whole.lines());
    ASSERT_FALSE(writes.empty());
    std::uniform_int_distribution<size_t> anyWrite(0, writes.size() - 1);
    int tmpLeft = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        // Every other kill lands right after a line that a write follows.
        const size_t at = kill % 2 == 0 ? anyLine(random) : writes[anyWrite(random)];
        SCOPED_TRACE("kill " + std::to_string(kill) + " after log line " + std::to_string(at) + " (seed " +
                     std::to_string(seed) + ")");
        const ScoreFile before = readScoreFile(data + "/vorlen.sqlite3");
        KillableRun run(script, data);
        ASSERT_TRUE(run.started());
        std::string line;
        while (run.lines().size() < at && run.nextLine(line)) {
        }
        run.kill();
        EXPECT_FALSE(containsAny(run.lines(), kDamageLines)) << "the previous kill left a damaged file";

        const nlohmann::json settings = e2e::readJson(data + "/settings.json");
        EXPECT_TRUE(settings.is_object()) << "settings.json does not parse";
        const ScoreFile after = readScoreFile(data + "/vorlen.sqlite3");
        EXPECT_EQ(after.integrity, "ok");
        EXPECT_EQ(after.marked, after.rows.empty() ? 0 : 1) << "rows marked as the last result";
        for (const Row& row : before.rows) {
            EXPECT_NE(std::find(after.rows.begin(), after.rows.end(), row), after.rows.end())
                << "recorded game " << std::get<0>(row) << " (score " << std::get<1>(row) << ") is gone";
        }
        const int added = static_cast<int>(after.rows.size() - before.rows.size());
        EXPECT_GE(added, finishedGames(run.lines())) << "a game recorded before the kill is missing";
        EXPECT_LE(added, gameOverLines(run.lines()));
        EXPECT_EQ(setAside(data), std::vector<std::string>{}) << "a file was set aside as damaged";
        tmpLeft += fs::exists(data + "/settings.json.tmp");
        if (HasFailure()) return;
    }
    // A temporary file left by a killed write is never read: the next start is clean and plays.
    KillableRun last(script, data);
    ASSERT_TRUE(last.started());
    EXPECT_EQ(last.wait(), 0);
    EXPECT_FALSE(containsAny(last.lines(), kDamageLines));
    std::printf("kill test: %d kills (seed %u), %zu log lines a session, %d kills left settings.json.tmp\n", kKills,
                seed, sessionLines, tmpLeft);
}

}  // namespace
