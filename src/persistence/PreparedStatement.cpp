// PreparedStatement.cpp: prepare, bind by name, step and finalize, keeping the first error text.
#include "persistence/PreparedStatement.h"

#include <sqlite3.h>

namespace persistence {

PreparedStatement::PreparedStatement(sqlite3* const db, const char* const sql) : db_(db) {
    if (!db_) {
        error_ = "database is not open";
        return;
    }
    // If the prepare fails, stmt_ stays null and the recorded error keeps the binds and both
    // stepping methods away from it.
    check(sqlite3_prepare_v2(db_, sql, -1, &stmt_, nullptr));
}

PreparedStatement::~PreparedStatement() {
    // Finalizing a null statement does nothing, so a failed or skipped prepare needs no special
    // case.
    sqlite3_finalize(stmt_);
}

int PreparedStatement::indexOf(const char* const name) {
    if (!error_.empty()) return 0;
    const int index = sqlite3_bind_parameter_index(stmt_, name);
    // SQLite numbers parameters from 1, so 0 can only mean an unknown name. The name includes its
    // prefix, as in "@score".
    if (index == 0) error_ = std::string("no parameter named ") + name;
    return index;
}

void PreparedStatement::bindInt(const char* const name, const int value) {
    if (const int index = indexOf(name)) check(sqlite3_bind_int(stmt_, index, value));
}

void PreparedStatement::bindText(const char* const name, const char* const text) {
    if (const int index = indexOf(name)) check(sqlite3_bind_text(stmt_, index, text, -1, SQLITE_TRANSIENT));
}

bool PreparedStatement::run() {
    if (!error_.empty()) return false;
    int rc;
    // Rows are stepped over and dropped; a caller that wants them uses nextRow instead.
    while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) check(rc);
    return error_.empty();
}

bool PreparedStatement::nextRow() {
    if (!error_.empty()) return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) check(rc);
    return false;
}

int PreparedStatement::columnInt(const int column) const {
    return sqlite3_column_int(stmt_, column);
}

std::string PreparedStatement::columnText(const int column) const {
    const unsigned char* const text = sqlite3_column_text(stmt_, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

void PreparedStatement::check(const int rc) {
    // sqlite3_errmsg describes the latest call on the connection, so it is read at once. Later
    // failures never replace the first text.
    if (rc != SQLITE_OK && error_.empty()) error_ = sqlite3_errmsg(db_);
}

}  // namespace persistence
