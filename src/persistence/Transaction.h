// Transaction.h: one write transaction on the score database, holding its write lock from the
// start, rolled back on every way out that did not commit it.
#pragma once

namespace persistence {

class Transaction {
public:
    // Begins the transaction; `begun()` says whether that worked, `lockedOut()` whether another
    // program held the file.
    Transaction();
    // Rolls back unless committed.
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool begun() const { return begun_; }
    // True once committed; a failed commit is rolled back with the rest.
    bool commit();
    // The begin or the commit failed because another program holds the database.
    bool lockedOut() const { return lockedOut_; }

private:
    bool begun_ = false;
    bool done_ = false;
    bool lockedOut_ = false;
};

}  // namespace persistence
