// DBEngine.cpp: opening and checking the score database, and running statement texts on it.
#include "persistence/DBEngine.h"

#include <sqlite3.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace persistence {

namespace {

const char* const kFileName = "vorlen.sqlite3";

DBEngine* instance = nullptr;

// The first row of "PRAGMA quick_check": "ok" for a sound file.
int keepFirstValue(void* const out, const int columns, char** const values, char** /*names*/) {
    auto& text = *static_cast<std::string*>(out);
    if (text.empty() && columns > 0 && values[0]) text = values[0];
    return 0;
}

// Empty when the file is a sound database (a new, empty file is one); otherwise what is wrong.
// Catching a damaged file here keeps every later write away from it.
std::string checkFile(sqlite3* const db) {
    std::string verdict;
    char* error = nullptr;
    if (sqlite3_exec(db, "PRAGMA quick_check;", &keepFirstValue, &verdict, &error) != SQLITE_OK) {
        verdict = error ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        return verdict;
    }
    return verdict == "ok" ? std::string() : verdict;
}

}  // namespace

DBEngine* DBEngine::getInstance() {
    if (!instance) {
        platform::Engine::addResetHook(&resetForTests);
        instance = new DBEngine();
    }
    return instance;
}

// Tests start many engines, each with its own writable folder.
void DBEngine::resetForTests() {
    delete instance;
    instance = nullptr;
}

DBEngine::~DBEngine() { sqlite3_close(db_); }

sqlite3* DBEngine::getDatabase() { return getInstance()->db_; }

bool DBEngine::open() {
    DBEngine& self = *getInstance();
    if (self.db_) return true;
    const std::string path = platform::engine().files().getWritablePath() + kFileName;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const std::string problem = rc != SQLITE_OK ? std::string(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc))
                                                : checkFile(db);
    if (!problem.empty()) {
        sqlite3_close(db);
        platform::log("Score database %s is unusable: %s", path.c_str(), problem.c_str());
        platform::log("Failed to open database: %s", path.c_str());
        return false;
    }
    self.db_ = db;
    return true;
}

void DBEngine::close() {
    DBEngine& self = *getInstance();
    sqlite3_close(self.db_);
    self.db_ = nullptr;
}

bool DBEngine::transaction() { return execute("BEGIN"); }

bool DBEngine::commit() {
    if (execute("COMMIT")) return true;
    rollback();
    return false;
}

void DBEngine::rollback() {
    sqlite3* const db = getDatabase();
    if (!db || sqlite3_get_autocommit(db)) return;
    if (execute("ROLLBACK")) platform::log("Rolled back the unfinished score write");
}

bool DBEngine::execute(const char* const sql) { return execute(sql, nullptr); }

bool DBEngine::execute(const char* const sql, const RowCallback callback) {
    sqlite3* const db = getDatabase();
    if (!db) {
        platform::log("Error executing SQL statement: %s", "database is not open");
        return false;
    }
    char* error = nullptr;
    if (sqlite3_exec(db, sql, callback, nullptr, &error) == SQLITE_OK) return true;
    platform::log("Error executing SQL statement: %s", error ? error : sqlite3_errmsg(db));
    sqlite3_free(error);
    return false;
}

}  // namespace persistence
