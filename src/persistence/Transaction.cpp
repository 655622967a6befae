// Transaction.cpp: BEGIN IMMEDIATE on construction, ROLLBACK in the destructor unless COMMIT went through.
#include "persistence/Transaction.h"

#include "persistence/DBEngine.h"

namespace persistence {

Transaction::Transaction() {
    const DBEngine::Begin begin = DBEngine::beginWrite();
    begun_ = begin == DBEngine::Begin::Begun;
    lockedOut_ = begin == DBEngine::Begin::Busy;
}

Transaction::~Transaction() {
    if (begun_ && !done_) DBEngine::rollback();
}

bool Transaction::commit() {
    if (!begun_ || done_) return false;
    if (DBEngine::execute("COMMIT")) {
        done_ = true;
        return true;
    }
    lockedOut_ = DBEngine::isLocked();
    return false;
}

}  // namespace persistence
