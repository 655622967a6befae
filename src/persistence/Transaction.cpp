// Transaction.cpp: BEGIN on construction, ROLLBACK in the destructor unless COMMIT went through.
#include "persistence/Transaction.h"

#include "persistence/DBEngine.h"

namespace persistence {

Transaction::Transaction() : begun_(DBEngine::transaction()) {}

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
