// GameRecordsTest.cpp: a score database written before the moves table existed opens unchanged
// and gains the table; each game the real binary records keeps its moves there.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <sstream>

#include "rules/MoveCode.h"
#include "support/E2eSupport.h"
#include "support/GamePaths.h"

namespace {

// Runs one query on its own read-only connection, so looking at the database cannot change it.
// Each row becomes one string with its columns joined by "|" and SQL nulls spelled NULL, such as
// "2|12|00:01:02|2026-12-31 11:00:00|0". Errors are not reported: a failed open or query gives an
// empty or short list.
std::vector<std::string> rows(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    std::vector<std::string> out;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // SQLite takes a plain function pointer here, so the lambda captures nothing and reaches
        // the list through the void pointer. Returning anything but 0 would stop the query.
        sqlite3_exec(
            db, sql,
            [](void* into, int columns, char** values, char**) {
                std::string row;
                for (int i = 0; i < columns; ++i) row += std::string(i ? "|" : "") + (values[i] ? values[i] : "NULL");
                static_cast<std::vector<std::string>*>(into)->push_back(row);
                return 0;
            },
            &out, nullptr);
    }
    // Also needed after a failed open, which can still leave a handle to release; closing a null
    // one does nothing.
    sqlite3_close(db);
    return out;
}

TEST(GameRecords, ADatabaseWithoutMovesOpensUnchangedAndRecordsTheNextGameWithItsMoves) {
    const std::string dir = e2e::makeTempDir("records");
    std::filesystem::create_directories(dir + "/data");
    const std::string path = dir + "/data/vorlen.sqlite3";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Only the scores table is made, and its second row carries the last mark, so the run has a
    // mark to move.
    ASSERT_EQ(sqlite3_exec(
                  db,
                  "CREATE TABLE scores (id INTEGER PRIMARY KEY, score INTEGER, time TEXT, date TEXT, isLast INTEGER);"
                  "INSERT INTO scores (score, time, date, isLast) VALUES (85, '00:04:10', '2026-12-30 10:00:00', 0);"
                  "INSERT INTO scores (score, time, date, isLast) VALUES (12, '00:01:02', '2026-12-31 11:00:00', 1);",
                  nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // Taken before the game touches the file, as the reference for the first row.
    const std::vector<std::string> before = rows(path, "SELECT * FROM scores ORDER BY id;");

    const std::vector<std::pair<int, int>> game = testsupport::findGame(20);
    ASSERT_EQ(game.size(), 20u);
    std::ostringstream script;
    script << "wait 5.5\n";
    for (const auto& [c, r] : game) script << "cell " << c << " " << r << "\n";
    script << "wait 2\nquit\n";
    // The prepared directory is handed over, so the game opens the database made above.
    const auto run = e2e::runScript(script.str(), {"--host", "silent"}, dir);
    ASSERT_EQ(run.status, 0) << run.err;

    const std::vector<std::string> after = rows(path, "SELECT * FROM scores ORDER BY id;");
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], "2|12|00:01:02|2026-12-31 11:00:00|0") << "only its last mark is cleared";
    // Only the id and the score are compared, as the time and date depend on the run.
    EXPECT_EQ(after[2].substr(0, 5), "3|20|");
    EXPECT_TRUE(rows(path, "SELECT * FROM moves WHERE scoreId < 3;").empty()) << "older games have no moves";
    const std::vector<std::string> stored = rows(path, "SELECT code FROM moves WHERE scoreId = 3;");
    ASSERT_EQ(stored.size(), 1u);
    // The colours are six digits each with one separator between them: 19 * 6 + 18 = 132, which is
    // 19 * 7 - 1.
    const std::vector<std::string> look = rows(path, "SELECT skin, length(colours) FROM moves WHERE scoreId = 3;");
    // The skin drawn and a colour for each drawn visit (the last move is never drawn).
    EXPECT_EQ(look, (std::vector<std::string>{"spot|" + std::to_string(19 * 7 - 1)}));
    // The stored code is checked by decoding it, so the test does not depend on how the moves are
    // spelled. The size check before the loop keeps both indexes in range.
    const rules::DecodedMoves decoded = rules::decodeMoves(stored[0]);
    ASSERT_EQ(decoded.error, "");
    ASSERT_EQ(decoded.moves.size(), game.size());
    for (std::size_t i = 0; i < game.size(); ++i) {
        EXPECT_EQ(decoded.moves[i], (rules::Cell{game[i].first, game[i].second})) << "move " << i + 1;
    }
}

}  // namespace
