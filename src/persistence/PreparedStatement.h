// PreparedStatement.h: one SQL statement compiled on a connection, with its values bound by parameter name.
#pragma once

#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace persistence {

class PreparedStatement {
public:
    // A null connection gives a statement that fails every step.
    PreparedStatement(sqlite3* db, const char* sql);
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    void bindInt(const char* name, int value);
    // SQLite keeps its own copy of the text.
    void bindText(const char* name, const char* text);
    // Runs the statement to completion; false when this or any earlier step failed.
    bool run();
    // Steps to the next result row; false at the end or on a failure (then error() says why).
    bool nextRow();
    int columnInt(int column) const;
    // SQL NULL reads as the empty text.
    std::string columnText(int column) const;
    // Why the first failing step failed.
    const std::string& error() const { return error_; }

private:
    // The parameter's index, or 0 after recording the failure.
    int indexOf(const char* name);
    void check(int rc);

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    std::string error_;
};

}  // namespace persistence
