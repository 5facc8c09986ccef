#include "platform/db/dataset/TQuery.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"
#include "platform/db/connection/TDatabase.h"
#include "platform/db/connection/TSession.h"
#include "platform/db/connection/TransactionScope.h"
#include "platform/db/dataset/TUpdateSQL.h"
#include "platform/db/dataset/TracedStatement.h"
#include "platform/db/driver/Cursor.h"
#include "platform/db/sql/ParameterScan.h"

namespace korvu::db {

TQuery::TQuery() {
    sql_.OnChange = [this] { SqlChanged(); };
}

TQuery::~TQuery() {
    try {
        // Closed here rather than left to the base destructor, where the virtual CursorClosed
        // would no longer reach this class and the query would stay registered with the database.
        Close();
    } catch (...) {
        // The records are dropped either way; nothing can be reported from here.
    }
    if (updateObject_)
        updateObject_->dataSet_ = nullptr;
}

void TQuery::SetDatabaseName(std::string name) {
    if (name == databaseName_)
        return;
    Close();
    // An earlier Prepare checked the text against the previous database, so its result no longer
    // counts.
    prepared_ = false;
    databaseName_ = std::move(name);
}

void TQuery::SetUpdateObject(TUpdateSQL* updateObject) {
    if (updateObject == updateObject_)
        return;
    if (updateObject_ && updateObject_->dataSet_ == this)
        updateObject_->dataSet_ = nullptr;
    updateObject_ = updateObject;
    if (updateObject_)
        updateObject_->dataSet_ = this;
}

void TQuery::SetReadOnlyStatement(bool readOnly) {
    if (readOnly == readOnlyStatement_)
        return;
    Close();
    readOnlyStatement_ = readOnly;
}

void TQuery::SqlChanged() {
    Close();
    prepared_ = false;
    text_ = sql_.JoinedText();
    try {
        params_.Rebuild(ScanParameterNames(text_));
    } catch (const EDatabaseError&) {
        // Text still being written (an open literal): the statement reports it when it runs.
        params_.Rebuild({});
    }
}

const std::string& TQuery::CheckedText() const {
    if (text_.find_first_not_of(" \t\r\n") == std::string::npos)
        Error("No SQL statement available");
    return text_;
}

TDatabase& TQuery::ResolveDatabase() {
    return Session().OpenDatabase(databaseName_);
}

std::unique_ptr<driver::Cursor> TQuery::OpenCursor() {
    // Checked first, so that blank SQL raises without connecting.
    const std::string& text = CheckedText();
    TDatabase& database = ResolveDatabase();
    std::unique_ptr<driver::Cursor> cursor =
        OpenTraced(database.Connection(), text, params_, readOnlyStatement_);
    // Recorded and registered only once the cursor exists, so a failed open leaves no registration
    // behind.
    database_ = &database;
    database.RegisterDataSet(this);
    return cursor;
}

void TQuery::CursorClosed() {
    if (database_)
        database_->UnregisterDataSet(this);
    database_ = nullptr;
}

void TQuery::ExecSQL() {
    if (Active())
        Error("Cannot perform this operation on an open dataset");
    if (readOnlyStatement_)
        Error("Cannot run a read-only statement with ExecSQL");
    const std::string& text = CheckedText();
    TDatabase& database = ResolveDatabase();
    // Keeps its earlier value when the statement raises.
    rowsAffected_ = ExecuteTraced(database.Connection(), text, params_);
}

void TQuery::Prepare() {
    ResolveDatabase().Connection().Prepare(CheckedText());
    prepared_ = true;
}

void TQuery::ApplyRecord(TUpdateKind kind) {
    if (!updateObject_ || !database_)
        Error("Cannot modify a read-only dataset");
    updateObject_->Apply(kind, *this, *database_);
}

std::unique_ptr<TransactionScope> TQuery::BeginApply() {
    if (!updateObject_ || !database_)
        Error("Cannot modify a read-only dataset");
    return std::make_unique<TransactionScope>(*database_, TransactionScope::Alone::Unit);
}

} // namespace korvu::db
