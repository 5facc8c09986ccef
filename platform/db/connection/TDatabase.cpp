/*
 * Manages one database connection, either opened here or adopted from another database, together
 * with the datasets attached to it. handle_ is the connection in use and ownedHandle_ is set only
 * when it was opened here; that difference decides whether Close() ends the connection or just
 * lets go of it. Datasets are closed before the connection goes away, and the owner makes its
 * adopters let go before it destroys the handle. Transaction calls pass through TracedStep, so
 * they reach the trace as well as the driver.
 */
#include "platform/db/connection/TDatabase.h"

#include "platform/core/Exceptions.h"
#include "platform/db/connection/TSession.h"
#include "platform/db/dataset/TDataSet.h"
#include "platform/db/driver/Driver.h"
#include "platform/db/trace/SqlTrace.h"

#include <algorithm>

namespace korvu::db {
namespace {

// Runs a transaction step and writes it to the trace, failed or not.
template <typename Step> void TracedStep(const char* name, Step step) {
    // The trace is written after the step, so it records the outcome. A failure is rethrown
    // unchanged once its message is noted.
    try {
        step();
    } catch (const Exception& error) {
        TraceTransaction(name, error.what());
        throw;
    }
    TraceTransaction(name);
}

} // namespace

TDatabase::TDatabase(TSession* session) : session_(session ? session : &db::Session()) {
    session_->Register(this);
}

TDatabase::~TDatabase() {
    // An exception leaving a destructor would end the program, so failures while closing stop
    // here. The database unregisters afterwards, unless its session has already gone.
    try {
        Close();
    } catch (...) {
        // Nothing can be reported from a destructor; the connection is gone either way.
    }
    if (session_)
        session_->Unregister(this);
}

void TDatabase::Error(const std::string& message) const {
    throw EDatabaseError(message);
}

TSession& TDatabase::Session() const {
    if (!session_)
        Error("The session of database '" + databaseName_ + "' no longer exists");
    return *session_;
}

void TDatabase::SetDatabaseName(std::string name) {
    if (name == databaseName_)
        return;
    if (Connected())
        Error("Cannot change the name of database '" + databaseName_ + "' while it is connected");
    if (session_) {
        // Finding this same database is allowed, so a name can change in case alone. Unnamed
        // databases are not found, so several may share the empty name.
        TDatabase* other = session_->FindDatabase(name);
        if (other && other != this)
            Error("Duplicate database name '" + name + "'");
    }
    databaseName_ = std::move(name);
}

void TDatabase::SetDriverName(std::string name) {
    if (Connected())
        Error("Cannot change the driver of database '" + databaseName_ + "' while it is connected");
    driverName_ = std::move(name);
}

void TDatabase::Open() {
    if (Connected())
        return;
    // Fetched before connecting, so a database whose session is gone raises without opening
    // anything. If Connect() fails, both handle members are still null and the database stays
    // closed.
    TSession& session = Session();
    std::unique_ptr<driver::Connection> connection =
        driver::FindDriver(driverName_).Connect(params_);
    ownedHandle_ = std::make_unique<DatabaseHandle>(session, std::move(connection));
    handle_ = ownedHandle_.get();
    // Both handle members are set by now, so the callback can already use Connection() and run
    // statements.
    if (AfterConnect) {
        try {
            AfterConnect(*this);
        } catch (...) {
            // A connection whose set-up failed is not left half-prepared.
            Close();
            throw;
        }
    }
}

void TDatabase::Close() {
    if (!Connected())
        return;
    // Connected but owning nothing means the handle was adopted: the connection stays open for its
    // owner.
    if (!ownedHandle_) {
        LetGoOfHandle();
        return;
    }
    CloseDataSets();
    // Walks a copy because LetGoOfHandle() removes the adopter from adopters_. Each adopter closes
    // its own datasets here, while the connection still exists.
    for (TDatabase* adopter : std::vector<TDatabase*>(ownedHandle_->adopters_))
        adopter->LetGoOfHandle();
    handle_ = nullptr;
    ownedHandle_.reset();
}

void TDatabase::LetGoOfHandle() {
    // Datasets go first, while handle_ still leads to the connection; leaving adopters_ afterwards
    // keeps the owner from calling a database that has moved on.
    CloseDataSets();
    if (handle_) {
        auto& adopters = handle_->adopters_;
        adopters.erase(std::remove(adopters.begin(), adopters.end(), this), adopters.end());
    }
    handle_ = nullptr;
}

void TDatabase::SetHandle(TDatabaseHandle handle) {
    if (handle == handle_)
        return;
    if (handle) {
        // The live check must precede Session(), which reads through the pointer. Both checks run
        // before Close(), so a refused handle leaves the present connection untouched.
        if (!DatabaseHandle::IsLive(handle))
            Error("Invalid database handle: the connection it named is closed");
        if (&handle->Session() != session_)
            Error("The database handle belongs to session '" + handle->Session().SessionName() +
                  "', not to session '" + Session().SessionName() + "' of database '" +
                  databaseName_ + "'");
    }
    Close();
    if (handle) {
        // ownedHandle_ stays empty, which marks the connection as shared. Adopting from a database
        // that itself adopted the handle still registers with the handle, so the owner reaches
        // this one directly.
        handle_ = handle;
        handle->adopters_.push_back(this);
    }
}

driver::Connection& TDatabase::Connection() const {
    if (!handle_)
        Error("Database '" + databaseName_ + "' is not connected");
    return handle_->Connection();
}

void TDatabase::StartTransaction() {
    // Looked up outside the step, so a call on a closed database raises without a trace entry,
    // while the transaction check inside the step goes through TracedStep.
    driver::Connection& connection = Connection();
    TracedStep("START TRANSACTION", [&] {
        if (connection.InTransaction())
            Error("A transaction is already active on database '" + databaseName_ + "'");
        connection.StartTransaction();
    });
}

void TDatabase::Commit() {
    driver::Connection& connection = Connection();
    TracedStep("COMMIT", [&] {
        if (!connection.InTransaction())
            Error("No transaction is active on database '" + databaseName_ + "'");
        connection.Commit();
    });
}

void TDatabase::Rollback() {
    driver::Connection& connection = Connection();
    TracedStep("ROLLBACK", [&] {
        if (!connection.InTransaction())
            Error("No transaction is active on database '" + databaseName_ + "'");
        connection.Rollback();
    });
}

bool TDatabase::InTransaction() const {
    return handle_ && handle_->Connection().InTransaction();
}

void TDatabase::CloseDataSets() {
    // Iterates over a copy because a dataset that closes may unregister itself, which would
    // invalidate the iterators.
    for (TDataSet* dataSet : std::vector<TDataSet*>(dataSets_))
        dataSet->Close();
    dataSets_.clear();
}

void TDatabase::RegisterDataSet(TDataSet* dataSet) {
    // A dataset that registers twice is listed once.
    if (std::find(dataSets_.begin(), dataSets_.end(), dataSet) == dataSets_.end())
        dataSets_.push_back(dataSet);
}

void TDatabase::UnregisterDataSet(TDataSet* dataSet) {
    dataSets_.erase(std::remove(dataSets_.begin(), dataSets_.end(), dataSet), dataSets_.end());
}

void TDatabase::SessionGone() {
    // Any open connection is kept; from now on Session() raises and the destructor skips
    // Unregister().
    session_ = nullptr;
}

} // namespace korvu::db
