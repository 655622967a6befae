// DBEngine.cpp: opening and checking the score database, and running statement texts on it.
#include "persistence/DBEngine.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace persistence {

namespace {

const char* const kFileName = "vorlen.sqlite3";

DBEngine* instance = nullptr;

// Another copy of the game writing its result is waited for this long before a statement gives up.
constexpr int kBusyTimeoutMs = 3000;

// The first row of "PRAGMA quick_check": "ok" for a sound file.
int keepFirstValue(void* const out, const int columns, char** const values, char** /*names*/) {
    auto& text = *static_cast<std::string*>(out);
    if (text.empty() && columns > 0 && values[0]) text = values[0];
    return 0;
}

enum class FileState { Sound, Damaged, Locked, Unusable };

struct Check {
    FileState state;
    std::string problem;
};

// Catching a damaged file here keeps every later write away from it. A file that another program
// holds is only busy, never damaged.
Check checkFile(sqlite3* const db) {
    std::string verdict;
    char* error = nullptr;
    const int rc = sqlite3_exec(db, "PRAGMA quick_check;", &keepFirstValue, &verdict, &error);
    if (rc != SQLITE_OK) {
        Check check{FileState::Unusable, error ? error : sqlite3_errmsg(db)};
        sqlite3_free(error);
        const int primary = rc & 0xff;
        if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) check.state = FileState::Damaged;
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) check.state = FileState::Locked;
        return check;
    }
    if (verdict == "ok") return {FileState::Sound, {}};
    return {FileState::Damaged, verdict};
}

// A connection with the busy timeout, or null with `problem` set.
sqlite3* connect(const std::string& path, std::string& problem) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        problem = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return db;
}

bool exists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

// "<path>.damaged-YYYYMMDD-HHMMSS" in UTC by the wall clock, with "-N" added when that is taken.
std::string asideName(const std::string& path) {
    const int64_t nanos = platform::engine().wallClockNanos();
    const std::time_t now = static_cast<std::time_t>(nanos / 1'000'000'000 - (nanos % 1'000'000'000 < 0));
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = path + ".damaged-" + stamp;
    std::string aside = base;
    for (int n = 2; exists(aside); ++n) aside = base + "-" + std::to_string(n);
    return aside;
}

// Moves the damaged file out of the way; never deletes. (SQLite has already played back or dropped
// its journal while checking it.)
bool keepAside(const std::string& path, std::string& aside, std::string& problem) {
    aside = asideName(path);
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        problem = std::strerror(errno);
        return false;
    }
    return true;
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

DBEngine::~DBEngine() {
    sqlite3_close(db_);
}

sqlite3* DBEngine::getDatabase() {
    return getInstance()->db_;
}

bool DBEngine::open() {
    DBEngine& self = *getInstance();
    if (self.db_) return true;
    const std::string path = platform::engine().files().getWritablePath() + kFileName;
    std::string problem;
    sqlite3* db = connect(path, problem);
    Check check = db ? checkFile(db) : Check{FileState::Unusable, problem};
    if (check.state == FileState::Damaged) {
        sqlite3_close(db);
        db = nullptr;
        std::string aside;
        if (keepAside(path, aside, problem)) {
            platform::log("Score database %s is damaged (%s); kept as %s, recording goes on in a new database",
                          path.c_str(), check.problem.c_str(), aside.c_str());
            db = connect(path, problem);
            check = db ? checkFile(db) : Check{FileState::Unusable, problem};
        } else {
            check = {FileState::Unusable, check.problem + "; could not move it aside: " + problem};
        }
    }
    if (check.state == FileState::Locked) {
        // Its later writes wait for the other program, or are skipped one by one.
        platform::log("Score database %s is in use by another program (%s); opened without checking it", path.c_str(),
                      check.problem.c_str());
    } else if (check.state != FileState::Sound) {
        sqlite3_close(db);
        platform::log("Score database %s is unusable: %s", path.c_str(), check.problem.c_str());
        platform::log("Failed to open database: %s", path.c_str());
        return false;
    }
    self.db_ = db;
    self.path_ = path;
    return true;
}

bool DBEngine::isLocked() {
    sqlite3* const db = getDatabase();
    if (!db) return false;
    const int primary = sqlite3_errcode(db) & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

const std::string& DBEngine::path() {
    return getInstance()->path_;
}

void DBEngine::close() {
    DBEngine& self = *getInstance();
    sqlite3_close(self.db_);
    self.db_ = nullptr;
}

bool DBEngine::transaction() {
    return execute("BEGIN");
}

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

bool DBEngine::execute(const char* const sql) {
    return execute(sql, nullptr);
}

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
