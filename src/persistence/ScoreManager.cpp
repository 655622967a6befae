// ScoreManager.cpp: the statements on the score table and the reading of its rows.
#include "persistence/ScoreManager.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "persistence/DBEngine.h"
#include "persistence/GameMoves.h"
#include "persistence/PreparedStatement.h"
#include "persistence/Transaction.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace persistence {

namespace {

const char* const kProbe = "SELECT * FROM scores WHERE isLast = 1;";
const char* const kCreate =
    "CREATE TABLE IF NOT EXISTS scores (id INTEGER PRIMARY KEY, score INTEGER, time TEXT, date TEXT, isLast INTEGER);";
const char* const kLast = "SELECT * FROM scores WHERE isLast = 1 LIMIT 1;";
const char* const kHigh = "SELECT * FROM scores WHERE score >= 80;";
const char* const kInsert = "INSERT INTO scores (score, time, date, isLast) VALUES (@score, @time, @date, @islast);";
const char* const kClearMark = "UPDATE SCORES SET isLast = 0 WHERE id = @id;";

ScoreManager* instance = nullptr;

// SQL NULL arrives as a null pointer.
int toInt(const char* const text) {
    return text ? std::atoi(text) : 0;
}
const char* toText(const char* const text) {
    return text ? text : "";
}

}  // namespace

ScoreManager* ScoreManager::getInstance() {
    if (!instance) {
        platform::Engine::addResetHook(&resetForTests);
        instance = new ScoreManager();
    }
    return instance;
}

void ScoreManager::resetForTests() {
    delete instance;
    instance = nullptr;
}

void ScoreManager::setupDatabase() {
    // The probe fails only while the table is missing.
    if (!DBEngine::execute(kProbe)) DBEngine::execute(kCreate);
    setupMovesTable();
}

bool ScoreManager::query(const char* const sql) {
    results_.clear();
    queryFailed_ = !DBEngine::execute(sql, &result);
    return !queryFailed_;
}

ScoreModel* ScoreManager::lastScore() {
    return query(kLast) && !results_.empty() ? &results_.back() : nullptr;
}

std::vector<ScoreModel>* ScoreManager::allScores() {
    return query(kHigh) && !results_.empty() ? &results_ : nullptr;
}

bool ScoreManager::recordResult(const int score, const std::string& time, const std::optional<int> lastId,
                                const SavedGame& game) {
    Transaction transaction;
    bool written = transaction.begun() && (!lastId || updateScore(*lastId)) && newScore(score, time.c_str()) &&
                   (game.moves.empty() || storeGameOfNewScore(game));
    bool locked = !written && DBEngine::isLocked();
    if (written) {
        written = transaction.commit();
        locked = transaction.lockedOut();
    }
    if (locked) {
        platform::log("Score database %s is locked by another program; score %d (time %s) was not recorded",
                      DBEngine::path().c_str(), score, time.c_str());
    }
    return written;
}

bool ScoreManager::newScore(const int score, const char* const time) {
    // The one wall clock of the game, so that tests can set the date.
    const int64_t nanos = platform::engine().wallClockNanos();
    const std::chrono::sys_seconds now = std::chrono::floor<std::chrono::seconds>(
        std::chrono::sys_time<std::chrono::nanoseconds>(std::chrono::nanoseconds(nanos)));
    // Calendar arithmetic, not gmtime or strftime: the C library loads the zone file on their
    // first call, which would fall on the last tap of the first game.
    const auto day = std::chrono::floor<std::chrono::days>(now);
    const std::chrono::year_month_day ymd{day};
    const std::chrono::hh_mm_ss clock{now - day};
    char date[80];
    std::snprintf(date, sizeof date, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));

    PreparedStatement insert(DBEngine::getDatabase(), kInsert);
    insert.bindText("@time", time);
    insert.bindText("@date", date);
    insert.bindInt("@score", score);
    insert.bindInt("@islast", 1);
    if (insert.run()) return true;
    platform::log("Failed to record score %d (time %s): %s", score, toText(time), insert.error().c_str());
    return false;
}

bool ScoreManager::updateScore(const int id) {
    PreparedStatement clearMark(DBEngine::getDatabase(), kClearMark);
    clearMark.bindInt("@id", id);
    if (clearMark.run()) return true;
    platform::log("Failed to clear the last-result mark of score row %d: %s", id, clearMark.error().c_str());
    return false;
}

void ScoreManager::setResult(ScoreModel row) {
    getInstance()->append(&row);
}

void ScoreManager::append(ScoreModel* const row) {
    results_.push_back(*row);
}

int result(void* /*unused*/, const int columns, char** const values, char** const names) {
    if (columns == 0) return 0;
    ScoreModel row;
    for (int i = 0; i < columns; ++i) {
        const char* const name = names[i];
        if (std::strcmp(name, "id") == 0) {
            row.id = toInt(values[i]);
        } else if (std::strcmp(name, "score") == 0) {
            row.score = toInt(values[i]);
        } else if (std::strcmp(name, "isLast") == 0) {
            row.isLast = toInt(values[i]) != 0;
        } else if (std::strcmp(name, "time") == 0) {
            row.time = toText(values[i]);
        } else if (std::strcmp(name, "date") == 0) {
            row.date = toText(values[i]);
        }
    }
    ScoreManager::setResult(row);
    return 0;
}

}  // namespace persistence
