/*
 * Writes one changed record by running the insert, modify or delete statement chosen by kind, with
 * parameters filled from the dataset's fields by name. Parameter names are scanned on first use
 * and kept until that statement's text changes. Apply relies on the dataset showing the record
 * being written while it reads NewValue and OldValue.
 */
#include "platform/db/dataset/TUpdateSQL.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"
#include "platform/db/connection/TDatabase.h"
#include "platform/db/dataset/TDataSet.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/db/dataset/TracedStatement.h"
#include "platform/db/param/TParams.h"
#include "platform/db/sql/Lexer.h"
#include "platform/db/sql/ParameterScan.h"

namespace korvu::db {
namespace {

const char* KindName(TUpdateKind kind) {
    switch (kind) {
    case ukInsert:
        return "insert";
    case ukDelete:
        return "delete";
    default:
        return "modify";
    }
}

// An anonymous block may change any number of rows; only plain statements are held to one.
bool IsBlock(const std::string& statement) {
    // The first token that is not trivia decides, so "declare n ..." is a block and "UPDATE T ..."
    // is not.
    for (const Token& token : Tokenize(statement)) {
        if (token.IsTrivia())
            continue;
        return token.kind == TokenKind::Identifier &&
               (SameText(token.text, "BEGIN") || SameText(token.text, "DECLARE"));
    }
    return false;
}

} // namespace

TUpdateSQL::TUpdateSQL() {
    for (int kind = 0; kind < 3; ++kind)
        sql_[kind].OnChange = [this, kind] { namesKnown_[kind] = false; };
}

TUpdateSQL::~TUpdateSQL() {
    if (auto* query = dynamic_cast<TQuery*>(dataSet_))
        query->updateObject_ = nullptr;
}

const std::vector<std::string>& TUpdateSQL::ParameterNames(TUpdateKind kind) {
    if (!namesKnown_[kind]) {
        names_[kind] = ScanParameterNames(sql_[kind].JoinedText());
        // Set after the scan, so a scan that raises is tried again on the next call.
        namesKnown_[kind] = true;
    }
    return names_[kind];
}

void TUpdateSQL::Apply(TUpdateKind kind, TDataSet& dataSet, TDatabase& database) {
    const std::string statement = sql_[kind].JoinedText();
    if (Trim(statement).empty())
        throw EDatabaseError("No SQL statement available for the " + std::string(KindName(kind)) +
                             " of " + (name_.empty() ? std::string("the update object") : name_));
    TParams params;
    for (const std::string& name : ParameterNames(kind)) {
        TParam& param = params.CreateParam(name);
        // For OLD_ID the prefix is cut and field ID is looked up; its name length gives 2 + 4 = 6,
        // the parameter's length, so OldValue is bound. When only a field named OLD_ID exists, the
        // second lookup finds it, 6 + 4 = 10 does not match, and NewValue is bound.
        const bool old = name.size() > 4 && SameText(std::string_view(name).substr(0, 4), "OLD_");
        const TField* field = dataSet.FindField(old ? std::string_view(name).substr(4) : name);
        if (!field)
            field = old ? dataSet.FindField(name) : nullptr;
        if (!field)
            continue; // left unbound: the engine names it
        param.SetDataType(field->DataType());
        param.SetValue(old && field->FieldName().size() + 4 == name.size() ? field->OldValue()
                                                                           : field->NewValue());
    }
    const std::int64_t rows = ExecuteTraced(database.Connection(), statement, params);
    // A plain statement that reports 0 or 2 rows raises after it has run, so under ApplyUpdates it
    // is the atomic scope that takes its changes back.
    if (rows != 1 && !IsBlock(statement))
        throw EDatabaseError(
            "Update failed: the " + std::string(KindName(kind)) + " statement " +
                (rows == 0 ? "changed no record" : "changed " + std::to_string(rows) + " records"),
            statement);
}

} // namespace korvu::db
