#pragma once
// A query: SQL text with :name parameters, run on the database named by DatabaseName in the
// default session (connecting it by itself when needed). Open reads rows as they are needed;
// ExecSQL runs a statement that returns none. Changes go through an update object, at once or
// through the cache of changes (cached updates).

#include "platform/core/StringList.h"
#include "platform/db/dataset/TDataSet.h"
#include "platform/db/param/TParams.h"

#include <cstdint>
#include <string>

namespace korvu::db {

class TDatabase;
class TUpdateSQL;

class TQuery : public TDataSet {
public:
    TQuery();
    ~TQuery() override;

    /// The name of the database the query runs on ("Data_Base"); changing it closes the query.
    const std::string& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(std::string name);
    /// The database the query is open on (nullptr while closed).
    TDatabase* Database() const { return database_; }

    /// The statement's lines. Changing them closes the query and rebuilds Params from the
    /// new text; a parameter whose name stays keeps its data type and value.
    TStringList& SQL() { return sql_; }
    const TStringList& SQL() const { return sql_; }
    /// The statement as it is sent: the lines joined by line breaks.
    const std::string& Text() const { return text_; }

    TParams& Params() { return params_; }
    const TParams& Params() const { return params_; }
    int ParamCount() const { return params_.Count(); }
    /// The parameter named `name` (any case); raises EDatabaseError when there is none.
    TParam& ParamByName(std::string_view name) { return params_.ParamByName(name); }

    TUpdateSQL* UpdateObject() const { return updateObject_; }
    void SetUpdateObject(TUpdateSQL* updateObject);
    /// Kept for form definitions; whether records can change is decided by the update object.
    bool RequestLive = false;
    /// When set, the statement may only read: Open refuses anything but one statement that
    /// returns rows, and fails (with the database's message, nothing written) when what it
    /// calls would write while its rows are read; ExecSQL is refused. For statements that
    /// carry text the user typed. The update object's statements are not affected.
    bool ReadOnlyStatement() const { return readOnlyStatement_; }
    void SetReadOnlyStatement(bool readOnly);

    /// Runs a statement that returns no rows (or an anonymous block).
    void ExecSQL();
    /// Rows changed by the last ExecSQL (-1 before any).
    std::int64_t RowsAffected() const { return rowsAffected_; }
    /// Checks the statement against the database without running it.
    void Prepare();
    void UnPrepare() { prepared_ = false; }
    bool Prepared() const { return prepared_; }

protected:
    std::unique_ptr<driver::Cursor> OpenCursor() override;
    void CursorClosed() override;
    bool CanModifyData() const override { return updateObject_ != nullptr; }
    void ApplyRecord(TUpdateKind kind) override;
    std::unique_ptr<TransactionScope> BeginApply() override;

private:
    friend class TUpdateSQL;
    void SqlChanged();
    TDatabase& ResolveDatabase();
    const std::string& CheckedText() const;

    std::string databaseName_;
    TStringList sql_;
    std::string text_;
    TParams params_;
    TUpdateSQL* updateObject_ = nullptr;
    TDatabase* database_ = nullptr;
    std::int64_t rowsAffected_ = -1;
    bool prepared_ = false;
    bool readOnlyStatement_ = false;
};

} // namespace korvu::db
