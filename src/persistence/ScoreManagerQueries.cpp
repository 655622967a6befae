// ScoreManagerQueries.cpp: the read-only queries behind the scores view, each a prepared statement
// whose rows are returned by value, so that they outlive the next query.
#include "persistence/DBEngine.h"
#include "persistence/PreparedStatement.h"
#include "persistence/ScoreManager.h"
#include "platform/core/Log.h"

namespace persistence {

namespace {

const char* const kEveryRow = "SELECT id, score, time, date, isLast FROM scores ORDER BY id;";
const char* const kBestRow = "SELECT id, score, time, date, isLast FROM scores ORDER BY score DESC, id LIMIT 1;";
const char* const kRowCount = "SELECT count(*) FROM scores;";

// Columns in the order the queries above select them.
ScoreModel readRow(const PreparedStatement& statement) {
    return {statement.columnInt(0), statement.columnInt(1), statement.columnText(2), statement.columnText(3),
            statement.columnInt(4) != 0};
}

void logFailure(const char* what, const PreparedStatement& statement) {
    platform::log("Failed to read %s from the score table: %s", what, statement.error().c_str());
}

}  // namespace

std::optional<std::vector<ScoreModel>> ScoreManager::recordedScores() {
    PreparedStatement select(DBEngine::getDatabase(), kEveryRow);
    std::vector<ScoreModel> rows;
    while (select.nextRow()) rows.push_back(readRow(select));
    if (!select.error().empty()) {
        logFailure("the recorded games", select);
        return std::nullopt;
    }
    return rows;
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
    logFailure("the number of recorded games", select);
    return std::nullopt;
}

}  // namespace persistence
