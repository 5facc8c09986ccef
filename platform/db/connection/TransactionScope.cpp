#include "platform/db/connection/TransactionScope.h"

#include "platform/core/Exceptions.h"
#include "platform/db/connection/TDatabase.h"
#include "platform/db/driver/Connection.h"

namespace korvu::db {

TransactionScope::TransactionScope(TDatabase& database, Alone alone)
    : database_(database), owns_(!database.InTransaction()) {
    // The driver's unit is a savepoint inside an open transaction and a unit of its own outside.
    if (!owns_ || alone == Alone::Unit)
        unit_ = database_.Connection().BeginAtomic();
    else
        database_.StartTransaction();
}

TransactionScope::~TransactionScope() {
    if (done_ || unit_)
        return; // a unit not released is undone as it goes
    try {
        if (database_.InTransaction())
            database_.Rollback();
    } catch (...) {
        // The failure that brought us here is what the caller hears about.
    }
}

void TransactionScope::Commit() {
    if (done_)
        throw EInvalidOperation("The transaction scope was already committed");
    if (unit_) {
        unit_->Release();
    } else {
        if (!database_.InTransaction())
            throw EDatabaseError("The transaction of this scope was ended before its commit");
        database_.Commit();
    }
    done_ = true;
}

} // namespace korvu::db
