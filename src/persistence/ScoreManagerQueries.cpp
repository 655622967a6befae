// ScoreManagerQueries.cpp: the read-only queries, each a prepared statement whose rows are returned
// by value, so that they outlive the next query.
#include "persistence/DBEngine.h"
#include "persistence/PreparedStatement.h"
#include "persistence/ScoreManager.h"
#include "platform/core/Log.h"

namespace persistence {

namespace {

// Reads the scores table for the rest of the program and for the recording itself, which calls
// readLast inside its write transaction. Each method prepares its own statement and copies what it
// needs into plain values before the statement goes away. A statement that yields no row may have
// found nothing or have failed, and its error text tells the two apart.
const char* const kLastRow = "SELECT id, score, time, date, isLast FROM scores WHERE isLast = 1 LIMIT 1;";
const char* const kHighRows = "SELECT id, score, time, date, isLast FROM scores WHERE score >= 80;";
const char* const kEveryRow = "SELECT id, score, time, date, isLast FROM scores ORDER BY id;";
// The lower id wins a tie: with scores 50, 90 and 90 under ids 1, 2 and 3, row 2 is returned.
const char* const kBestRow = "SELECT id, score, time, date, isLast FROM scores ORDER BY score DESC, id LIMIT 1;";
const char* const kRowCount = "SELECT count(*) FROM scores;";

// Columns in the order the queries above select them; any non-zero mark is set.
ScoreModel readRow(const PreparedStatement& statement) {
    return {statement.columnInt(0), statement.columnInt(1), statement.columnText(2), statement.columnText(3),
            statement.columnInt(4) != 0};
}

void logFailure(const char* what, const PreparedStatement& statement) {
    platform::log("Failed to read %s from the score table: %s", what, statement.error().c_str());
}

// Every row of `sql`; nullopt (logged as `what`) when it cannot be read.
std::optional<std::vector<ScoreModel>> readRows(const char* const sql, const char* const what) {
    PreparedStatement select(DBEngine::getDatabase(), sql);
    std::vector<ScoreModel> rows;
    while (select.nextRow()) rows.push_back(readRow(select));
    // The loop ends alike after the last row and on a failure, so the error decides; rows read
    // before a failure are dropped rather than passed off as the full list.
    if (!select.error().empty()) {
        logFailure(what, select);
        return std::nullopt;
    }
    return rows;
}

}  // namespace

bool ScoreManager::readLast(std::optional<ScoreModel>& last) {
    PreparedStatement select(DBEngine::getDatabase(), kLastRow);
    // `last` ends up empty both when no row is marked and when the read fails; only the return
    // value separates them, and write() relies on it to tell a first game from a lost one.
    last.reset();
    if (select.nextRow()) last = readRow(select);
    if (select.error().empty()) return true;
    logFailure("the last recorded result", select);
    return false;
}

std::optional<ScoreModel> ScoreManager::lastScore() {
    std::optional<ScoreModel> last;
    readLast(last);
    return last;
}

std::optional<std::vector<ScoreModel>> ScoreManager::allScores() {
    std::optional<std::vector<ScoreModel>> rows = readRows(kHighRows, "the high results");
    // An empty list becomes nullopt here, whereas recordedScores returns it as an empty vector.
    if (rows && rows->empty()) return std::nullopt;
    return rows;
}

std::optional<std::vector<ScoreModel>> ScoreManager::recordedScores() {
    return readRows(kEveryRow, "the recorded games");
}

std::optional<ScoreModel> ScoreManager::bestScore() {
    PreparedStatement select(DBEngine::getDatabase(), kBestRow);
    if (select.nextRow()) return readRow(select);
    if (!select.error().empty()) logFailure("the best game", select);
    return std::nullopt;
}

std::optional<int> ScoreManager::scoreCount() {
    PreparedStatement select(DBEngine::getDatabase(), kRowCount);
    if (select.nextRow()) return select.columnInt(0);
    // count(*) yields one row even for an empty table, so getting none can only mean a failure.
    logFailure("the number of recorded games", select);
    return std::nullopt;
}

bool ScoreManager::busy() {
    PreparedStatement select(DBEngine::getDatabase(), kRowCount);
    // The count serves only as a trial read: a failure for another reason than a lock gives false.
    return !select.nextRow() && DBEngine::isLocked();
}

}  // namespace persistence
