// DBEngine.cpp: opening and checking the score database, and running statement texts on it.
#include "persistence/DBEngine.h"

#include <sqlite3.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "persistence/LogIdentity.h"
#include "persistence/SetAside.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace persistence {

namespace {

const char* const kFileName = "vorlen.sqlite3";

DBEngine* instance = nullptr;

constexpr int kReadWrite = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;

// The first value of the first row: "ok" from "PRAGMA quick_check" for a sound file.
int keepFirstValue(void* const out, const int columns, char** const values, char** /*names*/) {
    auto& text = *static_cast<std::string*>(out);
    if (text.empty() && columns > 0 && values[0]) text = values[0];
    return 0;
}

enum class FileState { Sound, Damaged, Locked, ReadOnlyFolder, Unwritable, Unusable };

struct Check {
    FileState state;
    std::string problem;
};

bool onReadOnlyFileSystem(const char* const file) {
    struct statvfs system {};
    return file && *file && statvfs(std::filesystem::path(file).parent_path().c_str(), &system) == 0 &&
           (system.f_flag & ST_RDONLY) != 0;
}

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
        // A logged file needs its log and the log's index beside it, which a folder that cannot be
        // written, a read-only file system or a full disk cannot hold.
        if (primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY || primary == SQLITE_FULL ||
            primary == SQLITE_IOERR) {
            check.state = FileState::Unwritable;
            if (const int os = sqlite3_system_errno(db)) check.problem = std::strerror(os);
            if (onReadOnlyFileSystem(sqlite3_db_filename(db, "main"))) check.problem = std::strerror(EROFS);
        }
        if (sqlite3_extended_errcode(db) == SQLITE_READONLY_DIRECTORY) check.state = FileState::ReadOnlyFolder;
        return check;
    }
    if (verdict == "ok") return {FileState::Sound, {}};
    return {FileState::Damaged, verdict};
}

// A connection, or null with `problem` set. It never waits for a lock: a statement on a file that
// another program holds fails at once.
sqlite3* connect(const std::string& name, const int flags, std::string& problem) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        problem = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

// A new log syncs its header, and the folder that holds it, on its first write: that write is made
// here, at launch, rather than on the tap that records the first result. It rewrites a value as it
// is, and is left out when another program is writing.
void startLog(sqlite3* const db) {
    std::string version;
    if (sqlite3_exec(db, "PRAGMA user_version;", &keepFirstValue, &version, nullptr) != SQLITE_OK) return;
    const std::string rewrite = "PRAGMA user_version=" + std::to_string(std::atoi(version.c_str())) + ";";
    sqlite3_exec(db, rewrite.c_str(), nullptr, nullptr, nullptr);
}

constexpr int kFoldPages = 1000;

// In place of SQLite's own: the log is folded into the file once it holds a thousand pages, with
// the file's identity recorded around it.
int foldLongLog(void* const path, sqlite3* const db, const char* const schema, const int pages) {
    if (pages < kFoldPages) return SQLITE_OK;
    const std::string& file = *static_cast<const std::string*>(path);
    logidentity::markFolding(file);
    sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    logidentity::record(file);
    return SQLITE_OK;
}

// Results are appended to a log beside the file ("-wal"), without waiting for the disk; the disk
// is synced when the log is folded into the file (every thousand pages, and on closing). A crash
// of the game loses nothing, a power cut at most the last results, never the file. `path` lives
// as long as the connection. True when the file uses the log.
bool useLog(sqlite3* const db, const std::string& path) {
    // The browser's build has no log: syncing does nothing there, and its saves copy whole files.
    if (sqlite3_compileoption_used("SQLITE_OMIT_WAL")) return false;
    std::string mode;
    char* error = nullptr;
    const int rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL;", &keepFirstValue, &mode, &error);
    if (rc == SQLITE_OK && mode == "wal") {
        sqlite3_exec(db, "PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
        sqlite3_wal_hook(db, &foldLongLog, const_cast<std::string*>(&path));
        // Before the first write to the log.
        if (logidentity::check(path) == logidentity::Verdict::NoLog) logidentity::record(path);
        startLog(db);
        return true;
    }
    // A file system without shared memory leaves it in its journal mode.
    const std::string problem =
        rc != SQLITE_OK ? (error ? error : sqlite3_errmsg(db)) : "SQLite left it in journal mode " + mode;
    sqlite3_free(error);
    platform::log("Score database %s keeps its journal (%s); each result is synced to disk as it is recorded",
                  path.c_str(), problem.c_str());
    return false;
}

// Closes the connection to a damaged file without folding its log into it, so that both are kept
// as they were found.
void closeAsFound(sqlite3* const db) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
}

// The file read as it stands, its log ignored. A file that is damaged as well as changed since its
// log was made is kept aside with that log, as any damaged file is.
bool soundWithoutItsLog(const std::string& path) {
    std::string problem;
    sqlite3* const db = connect(readOnlyUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, problem);
    const bool sound = db && checkFile(db).state == FileState::Sound;
    sqlite3_close(db);
    return sound;
}

}  // namespace

std::string readOnlyUri(const std::string& path) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?mode=ro&immutable=1";
}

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
    closeConnection(*this);
}

sqlite3* DBEngine::getDatabase() {
    return getInstance()->db_;
}

bool DBEngine::open() {
    DBEngine& self = *getInstance();
    if (self.db_) return true;
    self.path_ = platform::engine().files().getWritablePath() + kFileName;
    const std::string& path = self.path_;
    std::string problem;
    if (logidentity::check(path) == logidentity::Verdict::Foreign && soundWithoutItsLog(path)) {
        std::string aside;
        if (!keepAside(path, "foreign-log", kLogOnly, aside, problem)) {
            platform::log(
                "Score database %s has beside it a log that was not made for it, which could not be moved "
                "aside (%s); the scores are not opened, so that it is not played into them",
                path.c_str(), problem.c_str());
            platform::log("Failed to open database: %s", path.c_str());
            return false;
        }
        platform::log(
            "Score database %s has beside it a log that was not made for it (the file was replaced since); "
            "kept the log as %s-wal, the file is opened as it is",
            path.c_str(), aside.c_str());
    }
    sqlite3* db = connect(path, kReadWrite, problem);
    Check check = db ? checkFile(db) : Check{FileState::Unusable, problem};
    if (check.state == FileState::Damaged) {
        closeAsFound(db);
        db = nullptr;
        std::string aside;
        if (keepAside(path, "damaged", kFileAndLog, aside, problem)) {
            platform::log("Score database %s is damaged (%s); kept as %s, recording goes on in a new database",
                          path.c_str(), check.problem.c_str(), aside.c_str());
            self.damagedAside_ = aside;
            db = connect(path, kReadWrite, problem);
            check = db ? checkFile(db) : Check{FileState::Unusable, problem};
        } else {
            check = {FileState::Unusable, check.problem + "; could not move it aside: " + problem};
        }
    }
    if ((check.state == FileState::ReadOnlyFolder || check.state == FileState::Unwritable) && exists(path)) {
        const Check unwritable = check;
        sqlite3_close(db);
        db = connect(readOnlyUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, problem);
        check = db ? checkFile(db) : Check{FileState::Unusable, problem};
        if (check.state == FileState::Sound && unwritable.state == FileState::ReadOnlyFolder) {
            platform::log(
                "Score database %s is in a folder that cannot be written; its results are read, no new one "
                "is recorded",
                path.c_str());
        } else if (check.state == FileState::Sound) {
            platform::log("Score database %s cannot be written (%s); its results are read, no new one is recorded",
                          path.c_str(), unwritable.problem.c_str());
        } else {
            check.problem = unwritable.problem + "; read as it stands: " + check.problem;
        }
    } else if (check.state == FileState::Sound) {
        self.logged_ = useLog(db, path);
    }
    if (check.state == FileState::Locked) {
        // Its later writes wait for the other program, or are skipped one by one. Switching it to
        // the log would wait as long again, so it keeps its journal.
        platform::log("Score database %s is in use by another program (%s); opened without checking it", path.c_str(),
                      check.problem.c_str());
    } else if (check.state != FileState::Sound) {
        sqlite3_close(db);
        platform::log("Score database %s is unusable: %s", path.c_str(), check.problem.c_str());
        platform::log("Failed to open database: %s", path.c_str());
        return false;
    }
    self.db_ = db;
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

const std::string& DBEngine::damagedAside() {
    return getInstance()->damagedAside_;
}

void DBEngine::close() {
    closeConnection(*getInstance());
}

// Closing folds the log into the file when no other connection has it open.
void DBEngine::closeConnection(DBEngine& self) {
    if (!self.db_) return;
    if (self.logged_) logidentity::markFolding(self.path_);
    sqlite3_close(self.db_);
    if (self.logged_) logidentity::record(self.path_);
    self.db_ = nullptr;
    self.logged_ = false;
}

bool DBEngine::transaction() {
    return execute("BEGIN");
}

DBEngine::Begin DBEngine::beginWrite() {
    sqlite3* const db = getDatabase();
    if (db && sqlite3_exec(db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) == SQLITE_OK) return Begin::Begun;
    if (isLocked()) return Begin::Busy;
    platform::log("Error executing SQL statement: %s", db ? sqlite3_errmsg(db) : "database is not open");
    return Begin::Failed;
}

std::string DBEngine::lastError() {
    sqlite3* const db = getDatabase();
    return db ? sqlite3_errmsg(db) : "database is not open";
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
