// DBEngine.h: the single connection to the score database "vorlen.sqlite3" in the writable folder,
// with its transactions and the execution of statement texts.
#pragma once

#include <string>

struct sqlite3;

namespace persistence {

class DBEngine {
public:
    // SQLite's row callback: (user pointer, column count, column texts, column names) -> 0 to go on.
    using RowCallback = int (*)(void*, int, char**, char**);

    // Created on first use, with no connection.
    static DBEngine* getInstance();
    // The connection, or null when the database is not open.
    static sqlite3* getDatabase();
    // Opens or creates the file and checks that it is a sound database, then has results written
    // to a log beside it (its "-wal" file), which a commit does not wait for the disk to hold. A
    // damaged file is moved aside (renamed with a time stamp, its log with it) and a new one made
    // in its place; a file that another program holds is used as it is, never waited for; a file
    // in a folder that cannot be written is only read. On any other failure the connection stays
    // closed and every later operation reports failure.
    static bool open();
    // The last statement failed because another program holds the database.
    static bool isLocked();
    // The database file's path, once opened.
    static const std::string& path();
    // Where this launch moved a damaged file, or empty.
    static const std::string& damagedAside();
    static void close();
    static bool transaction();
    enum class Begin { Begun, Busy, Failed };
    // Begins a transaction that holds the file's write lock from its start, so that what it reads
    // stays true until it commits. Busy (not logged) while another program holds the lock.
    static Begin beginWrite();
    // SQLite's text for the last failure on the connection.
    static std::string lastError();
    // A commit that fails rolls the transaction back, so the connection never stays inside one.
    static bool commit();
    // Abandons the open transaction, if there is one.
    static void rollback();
    // Runs one or more statements; failures are logged.
    static bool execute(const char* sql);
    // The same, handing each result row to `callback` (with a null user pointer).
    static bool execute(const char* sql, RowCallback callback);

    ~DBEngine();
    DBEngine(const DBEngine&) = delete;
    DBEngine& operator=(const DBEngine&) = delete;

private:
    DBEngine() = default;
    static void resetForTests();
    static void closeConnection(DBEngine& self);

    sqlite3* db_ = nullptr;
    bool logged_ = false;  // the file uses the log beside it
    std::string path_;
    std::string damagedAside_;
};

// A file's "file:" name that opens it read-only as a file that nothing changes meanwhile, its log
// ignored: for a logged file in a folder that cannot be written (no log can be made beside it; a
// log is folded into its file on closing), and for reading a damaged file without touching it.
std::string readOnlyUri(const std::string& path);

}  // namespace persistence
