#pragma once
// An update object: the insert, modify and delete statements that write a dataset's changes.
// In them :NAME stands for the new value of field NAME and :OLD_NAME for its old value.

#include "platform/core/StringList.h"
#include "platform/db/dataset/DataSetTypes.h"

#include <string>
#include <vector>

namespace korvu::db {

class TDataSet;
class TDatabase;

class TUpdateSQL {
public:
    TUpdateSQL();
    ~TUpdateSQL();
    TUpdateSQL(const TUpdateSQL&) = delete;
    TUpdateSQL& operator=(const TUpdateSQL&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    TStringList& InsertSQL() { return SQL(ukInsert); }
    TStringList& ModifySQL() { return SQL(ukModify); }
    TStringList& DeleteSQL() { return SQL(ukDelete); }
    /// The statement for a kind of change.
    TStringList& SQL(TUpdateKind kind) { return sql_[kind]; }

    /// The dataset that uses this update object (set by the dataset).
    TDataSet* DataSet() const { return dataSet_; }

    /// Writes the change of the record the dataset is applying: binds every :NAME to the new
    /// value and every :OLD_NAME to the old value of the field of that name (with the field's
    /// data type) and runs the statement on `database`. A statement that changes no row, or
    /// more than one, raises EDatabaseError "Update failed" (the record was changed or deleted
    /// by someone else, or the key matches several rows); so does an empty statement.
    void Apply(TUpdateKind kind, TDataSet& dataSet, TDatabase& database);

private:
    friend class TQuery;
    const std::vector<std::string>& ParameterNames(TUpdateKind kind);

    std::string name_;
    TStringList sql_[3];
    std::vector<std::string> names_[3];
    bool namesKnown_[3] = {false, false, false};
    TDataSet* dataSet_ = nullptr;
};

} // namespace korvu::db
