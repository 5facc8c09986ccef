// Statements: what a statement gives the engine, INSERT, UPDATE and procedure calls, and the
// names of tables.

#include "platform/db/drivers/sqlite/dialect/SqliteEmitter.h"

#include "platform/db/drivers/sqlite/dialect/SqliteNames.h"

namespace korvu::db::sqlite {
namespace {

using namespace ast;
using dialect::AppendQuotedName;
using dialect::SameName;

constexpr dialect::Spelling kSqlite{
    .parameterMarker = '?',
    .flatRun = 64,
    .emptyJoinCondition = nullptr,
    .listsStarColumns = false,
    .ordersByOutputName = false,
    .textOrder = kTextOrder,
    .collatesOutputNames = true,
    .rowOpening = "(",
    .user = "korvu_user()",
    .sysdate = "korvu_sysdate()",
    .compoundSelect = {"", ""},
    // SQLite takes no parentheses around a member of a compound query.
    .nestedQuery = {"SELECT * FROM (", ")"},
    .loneNestedQuery = {"", ""},
};

} // namespace

SqliteEmitter::SqliteEmitter(const ParsedStatement& parsed, Catalog& catalog)
    : Emitter(parsed, kSqlite), catalog_(catalog) {}

SqliteStatement SqliteEmitter::Emit(const Statement& statement) {
    SqliteStatement result;
    switch (statement.kind) {
    case StatementKind::Query: {
        Columns columns = EmitQuery(*statement.query, result.sql);
        result.returnsRows = true;
        if (columns)
            result.columns = std::move(*columns);
        break;
    }
    case StatementKind::Insert:
        EmitInsert(statement, result.sql);
        result.writes = true;
        break;
    case StatementKind::Update:
        EmitUpdate(statement, result.sql);
        result.writes = true;
        break;
    case StatementKind::Delete:
        EmitDelete(statement, result.sql);
        result.writes = true;
        break;
    case StatementKind::Call:
        EmitCall(statement, result.sql);
        break;
    case StatementKind::SetRole:
        // Roles do not exist in the embedded engine: the connection has every right already.
        result.sql = "SELECT 1 WHERE 0";
        break;
    case StatementKind::Null:
    case StatementKind::Block:
        Fail("ORA-00900: invalid SQL statement");
    }
    result.parameters = parameters_;
    result.takesSequenceValue = takesSequenceValue_;
    result.writes = result.writes || takesSequenceValue_;
    result.callsChangingFunction = callsChangingFunction_;
    return result;
}

// ---- DML ----------------------------------------------------------------------------------

void SqliteEmitter::EmitInsert(const Statement& statement, std::string& out) {
    const std::string table = SqliteTableName(statement.table);
    out += "INSERT INTO ";
    AppendQuotedName(out, table);
    if (statement.alias) {
        out += " AS ";
        AppendQuotedName(out, statement.alias->text);
    }
    if (!statement.columns.empty()) {
        out += " (";
        for (std::size_t i = 0; i < statement.columns.size(); ++i) {
            if (i > 0)
                out += ", ";
            AppendQuotedName(out, statement.columns[i].text);
        }
        out += ')';
    }
    if (statement.query) {
        out += ' ';
        EmitQuery(*statement.query, out);
        return;
    }
    const Columns targetColumns = catalog_.Columns(table);
    out += " VALUES (";
    for (std::size_t i = 0; i < statement.values.size(); ++i) {
        if (i > 0)
            out += ", ";
        ColumnKind wanted = ColumnKind::Unknown;
        if (targetColumns) {
            if (!statement.columns.empty()) {
                for (const ResultColumn& column : *targetColumns)
                    if (SameName(column.name, statement.columns[i].text))
                        wanted = column.kind;
            } else if (i < targetColumns->size()) {
                wanted = (*targetColumns)[i].kind;
            }
        }
        EmitConverted(*statement.values[i], wanted, out);
    }
    out += ')';
}

std::string SqliteEmitter::AssignedColumn(const Source&, const Name& column) {
    return column.text;
}

void SqliteEmitter::EmitCall(const Statement& statement, std::string& out) {
    if (statement.table.size() > 3)
        Fail("PLS-00302: component must be declared");
    out += "SELECT ";
    out += SqliteFunctionName(statement.table);
    out += '(';
    for (std::size_t i = 0; i < statement.values.size(); ++i) {
        if (i > 0)
            out += ", ";
        EmitExpr(*statement.values[i], out);
    }
    out += ')';
}

// ---- names --------------------------------------------------------------------------------

std::string SqliteEmitter::TableKey(const std::vector<Name>& parts) {
    return SqliteTableName(parts);
}

dialect::Columns SqliteEmitter::TableColumns(const std::string& key) {
    return catalog_.Columns(key);
}

void SqliteEmitter::AppendTable(std::string& out, const std::string& key) {
    AppendQuotedName(out, key);
}

} // namespace korvu::db::sqlite
