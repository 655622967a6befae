// ScoreSalvage.cpp: a scan in id order stops at the first damaged page; from there each id is
// looked up on its own until one reads again, and the scan goes on after it. Ids are given out one
// after another and rows are never deleted, so the ids up to the highest cover every game.
#include "persistence/ScoreSalvage.h"

#include <sqlite3.h>

#include <optional>
#include <vector>

#include "persistence/DBEngine.h"
#include "persistence/PreparedStatement.h"
#include "persistence/ScoreModel.h"
#include "persistence/Transaction.h"
#include "platform/core/Log.h"

namespace persistence {

namespace {

const char* const kRowsFrom =
    "SELECT id, score, time, date, isLast FROM scores WHERE id >= @id AND typeof(score) = 'integer' ORDER BY id;";
const char* const kRowAt =
    "SELECT id, score, time, date, isLast FROM scores WHERE id = @id AND typeof(score) = 'integer';";
const char* const kHighestId = "SELECT max(id) FROM scores;";
const char* const kCopy =
    "INSERT INTO scores (id, score, time, date, isLast) VALUES (@id, @score, @time, @date, @islast);";
// Only the newest marked row keeps its mark.
const char* const kOneMark =
    "UPDATE scores SET isLast = 0 WHERE isLast != 0 AND id != (SELECT max(id) FROM scores WHERE isLast != 0);";

// With the highest id unreadable, the lookups give up after this many ids in a row found nowhere.
constexpr int kGiveUpAfter = 10000;

ScoreModel readRow(const PreparedStatement& statement) {
    return {statement.columnInt(0), statement.columnInt(1), statement.columnText(2), statement.columnText(3),
            statement.columnInt(4) != 0};
}

// Reads on from `id` in order; false when it stopped at a damaged page.
bool scanFrom(sqlite3* const db, const int id, std::vector<ScoreModel>& rows) {
    PreparedStatement scan(db, kRowsFrom);
    scan.bindInt("@id", id);
    while (scan.nextRow()) rows.push_back(readRow(scan));
    return scan.error().empty();
}

std::optional<ScoreModel> rowAt(sqlite3* const db, const int id) {
    PreparedStatement lookup(db, kRowAt);
    lookup.bindInt("@id", id);
    if (lookup.nextRow()) return readRow(lookup);
    return std::nullopt;
}

std::vector<ScoreModel> readableRows(sqlite3* const db) {
    PreparedStatement highest(db, kHighestId);
    const std::optional<int> last = highest.nextRow() ? std::optional<int>(highest.columnInt(0)) : std::nullopt;
    std::vector<ScoreModel> rows;
    int next = 1;
    while (!scanFrom(db, next, rows)) {
        int id = rows.empty() ? next : rows.back().id + 1;
        std::optional<ScoreModel> found;
        for (int missed = 0; !found && (last ? id <= *last : missed < kGiveUpAfter); ++id, ++missed) {
            found = rowAt(db, id);
        }
        if (!found) break;
        rows.push_back(*found);
        next = found->id + 1;
    }
    return rows;
}

bool copy(const ScoreModel& row) {
    PreparedStatement insert(DBEngine::getDatabase(), kCopy);
    insert.bindInt("@id", row.id);
    insert.bindInt("@score", row.score);
    insert.bindText("@time", row.time.c_str());
    insert.bindText("@date", row.date.c_str());
    insert.bindInt("@islast", row.isLast ? 1 : 0);
    if (insert.run()) return true;
    platform::log("Failed to copy score row %d from the damaged score file: %s", row.id, insert.error().c_str());
    return false;
}

}  // namespace

int salvageScores(const std::string& damaged) {
    sqlite3* source = nullptr;
    if (sqlite3_open_v2(readOnlyUri(damaged).c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(source);
        return -1;
    }
    const std::vector<ScoreModel> rows = readableRows(source);
    sqlite3_close(source);
    Transaction transaction;
    if (!transaction.begun()) return -1;
    for (const ScoreModel& row : rows) {
        if (!copy(row)) return -1;
    }
    if (!DBEngine::execute(kOneMark) || !transaction.commit()) return -1;
    return static_cast<int>(rows.size());
}

}  // namespace persistence
