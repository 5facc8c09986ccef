// Statements: what a statement gives the server, INSERT, UPDATE, DUAL, procedure calls, SET
// ROLE, and the names of tables and schemas.

#include "platform/db/drivers/postgres/dialect/PgEmitter.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"
#include "platform/db/sql/Lexer.h"

namespace korvu::db::postgres {
namespace {

using namespace ast;
using dialect::SameName;

std::pair<std::string, std::string> SplitKey(const std::string& key) {
    const auto separator = key.find('\x1f');
    return {key.substr(0, separator), key.substr(separator + 1)};
}

bool IsDual(const std::vector<Name>& table) {
    return table.size() == 1 && !table[0].quoted && table[0].text == "DUAL";
}

constexpr dialect::Spelling kPostgres{
    .parameterMarker = '$',
    .flatRun = 0,
    .emptyJoinCondition = "TRUE",
    .listsStarColumns = true,
    .ordersByOutputName = true,
    .textOrder = "\"pt-BR-x-icu\"",
    .collatesOutputNames = false,
    .rowOpening = "ROW(",
    .user = "upper(session_user::text)",
    // The moment the statement began, in whole seconds, as a date of the database.
    .sysdate = "CAST(date_trunc('second', statement_timestamp()) AS timestamp(0))",
    .compoundSelect = {"(", ")"},
    .nestedQuery = {"(", ")"},
    .loneNestedQuery = {"(", ")"},
};

} // namespace

void AppendStringLiteral(std::string& out, std::string_view value) {
    out += '\'';
    for (const char c : value) {
        out += c;
        if (c == '\'')
            out += '\'';
    }
    out += '\'';
}

PgEmitter::PgEmitter(const ParsedStatement& parsed, PgCatalog& catalog, const ParameterKinds& kinds)
    : Emitter(parsed, kPostgres), catalog_(catalog), kinds_(kinds) {}

PgStatement PgEmitter::Emit(const Statement& statement) {
    PgStatement result;
    switch (statement.kind) {
    case StatementKind::Query: {
        Columns columns = EmitQuery(*statement.query, result.sql);
        result.action = PgStatement::Action::Query;
        if (columns)
            for (const ResultColumn& column : *columns)
                result.columnNames.push_back(column.name);
        break;
    }
    case StatementKind::Insert:
        if (IsDual(statement.table))
            Fail("ORA-01031: insufficient privileges");
        EmitInsert(statement, result);
        result.action = PgStatement::Action::Insert;
        result.writes = true;
        break;
    case StatementKind::Update:
        result.action = PgStatement::Action::Update;
        if (IsDual(statement.table)) {
            EmitDualUpdate(statement, result.sql);
            break;
        }
        EmitUpdate(statement, result);
        result.writes = true;
        break;
    case StatementKind::Delete:
        if (IsDual(statement.table))
            Fail("ORA-01031: insufficient privileges");
        EmitDelete(statement, result.sql);
        result.action = PgStatement::Action::Delete;
        result.writes = true;
        break;
    case StatementKind::Call:
        EmitCall(statement, result.sql);
        result.writes = true;
        break;
    case StatementKind::SetRole:
        EmitSetRole(result.sql);
        break;
    case StatementKind::Null:
    case StatementKind::Block:
        Fail("ORA-00900: invalid SQL statement");
    }
    result.parameters = parameters_;
    result.assigned = std::move(assigned_);
    result.writes = result.writes || takesSequenceValue_;
    result.callsChangingFunction = callsChangingFunction_;
    return result;
}

// ---- tables -------------------------------------------------------------------------------

bool PgEmitter::MakeBuiltinTable(const std::vector<Name>& table, const std::optional<Name>& alias,
                                 Source& source) {
    if (!IsDual(table))
        return false;
    source.alias = alias ? alias->text : "DUAL";
    source.columns = std::vector<ResultColumn>{{"DUMMY", ColumnKind::Text, "DUMMY"}};
    source.columnsRead = true;
    source.fromText = "(VALUES ('X')) AS ";
    AppendQuotedName(source.fromText, source.alias);
    source.fromText += " (\"DUMMY\")";
    return true;
}

std::string PgEmitter::DerivedTableAlias(std::size_t position) {
    return "korvu_derived_" + std::to_string(position);
}

// ---- DML ----------------------------------------------------------------------------------

void PgEmitter::NoteAssigned(const Expr& value, const std::string& column) {
    if (value.kind == ExprKind::String)
        assigned_.push_back({column, 0, value.text});
    if (value.kind != ExprKind::Parameter)
        return;
    const std::string name = AnsiUpperCase(value.text);
    for (std::size_t k = 0; k < parameters_.size(); ++k)
        if (parameters_[k] == name)
            assigned_.push_back({column, k, std::nullopt});
}

void PgEmitter::EmitInsert(const Statement& statement, PgStatement& result) {
    std::string& out = result.sql;
    Scope scope;
    scope.sources.push_back(MakeTableSource(statement.table, statement.alias, {}));
    const Source& target = scope.sources.front();
    const auto [schema, table] = SplitKey(target.table);
    result.targetSchema = schema;
    result.targetTable = table;
    out += "INSERT INTO ";
    out += target.fromText;
    std::vector<const ResultColumn*> targetColumns;
    if (!statement.columns.empty()) {
        out += " (";
        for (std::size_t i = 0; i < statement.columns.size(); ++i) {
            if (i > 0)
                out += ", ";
            const ResultColumn* column = scopes_.ColumnIn(target, statement.columns[i].text);
            targetColumns.push_back(column);
            AppendQuotedName(out, AssignedColumn(target, statement.columns[i]));
        }
        out += ')';
    } else if (const Columns& all = scopes_.ColumnsOf(target)) {
        for (const ResultColumn& column : *all)
            targetColumns.push_back(&column);
    }
    if (statement.query) {
        out += ' ';
        EmitQuery(*statement.query, out);
        // The values a plain SELECT gives the columns, for the message of a value too long.
        const Query& query = *statement.query;
        if (query.terms.size() == 1 && query.terms[0].select)
            for (std::size_t i = 0; i < query.terms[0].select->items.size(); ++i) {
                const SelectItem& item = query.terms[0].select->items[i];
                if (item.expr && i < targetColumns.size() && targetColumns[i])
                    NoteAssigned(*item.expr, targetColumns[i]->Written());
            }
        return;
    }
    out += " VALUES (";
    for (std::size_t i = 0; i < statement.values.size(); ++i) {
        if (i > 0)
            out += ", ";
        const ResultColumn* column = i < targetColumns.size() ? targetColumns[i] : nullptr;
        EmitConverted(*statement.values[i], column ? column->kind : ColumnKind::Unknown, out);
        if (column)
            NoteAssigned(*statement.values[i], column->Written());
    }
    out += ')';
}

void PgEmitter::EmitUpdate(const Statement& statement, PgStatement& result) {
    const auto [schema, table] = SplitKey(TableKey(statement.table));
    result.targetSchema = schema;
    result.targetTable = table;
    Emitter::EmitUpdate(statement, result.sql);
}

std::string PgEmitter::AssignedColumn(const Source& target, const Name& column) {
    if (const ResultColumn* known = scopes_.ColumnIn(target, column.text))
        return known->Written();
    return ServerName(column);
}

void PgEmitter::EmitDualUpdate(const Statement& statement, std::string& out) {
    // DUAL is no table of the server: changing its one row to itself (as the framework does to
    // apply a refreshed row) changes the rows its WHERE finds, and nothing else.
    Scope scope;
    scope.sources.push_back(MakeTableSource(statement.table, statement.alias, {}));
    dialect::Scopes::Guard guard(scopes_, scope);
    out += "SELECT 1 FROM ";
    out += scope.sources.front().fromText;
    for (const Assignment& assignment : statement.assignments)
        if (!SameName(assignment.column.text, "DUMMY"))
            Fail("ORA-00904: \"" + assignment.column.text + "\": invalid identifier");
    if (statement.where) {
        out += " WHERE ";
        EmitExpr(*statement.where, out);
    }
}

void PgEmitter::EmitCall(const Statement& statement, std::string& out) {
    if (statement.table.size() > 3)
        Fail("PLS-00302: component must be declared");
    out += "SELECT ";
    EmitServerFunction(statement.table, &statement.values, out);
}

void PgEmitter::EmitSetRole(std::string& out) {
    // SET ROLE name [IDENTIFIED BY password]: a PostgreSQL role has no password of its own
    // (membership is the right to take it), so only the name goes to the server.
    const auto& significant = parsed_.significant;
    if (significant.size() < 3)
        Fail("ORA-01919: role does not exist");
    const Token& role = parsed_.tokens[significant[2]];
    out += "SET ROLE ";
    if (role.kind == TokenKind::QuotedIdentifier)
        AppendQuotedName(out, QuotedIdentifierName(role));
    else
        AppendQuotedName(out, AnsiLowerCase(role.text));
}

// ---- names --------------------------------------------------------------------------------

std::string PgEmitter::ServerName(const Name& name) {
    return name.quoted ? name.text : AnsiLowerCase(name.text);
}

bool PgEmitter::IsSchema(const Name& name) {
    return catalog_.IsSchema(ServerName(name));
}

std::string PgEmitter::TableKey(const std::vector<Name>& parts) {
    if (parts.size() > 2)
        Fail("ORA-00933: SQL command not properly ended");
    if (parts.size() == 1)
        return '\x1f' + ServerName(parts[0]);
    return ServerName(parts[0]) + '\x1f' + ServerName(parts[1]);
}

Columns PgEmitter::TableColumns(const std::string& key) {
    const auto [schema, table] = SplitKey(key);
    return catalog_.TableColumns(schema, table);
}

void PgEmitter::AppendTable(std::string& out, const std::string& key) {
    const auto [schema, table] = SplitKey(key);
    if (!schema.empty()) {
        AppendQuotedName(out, schema);
        out += '.';
    }
    AppendQuotedName(out, table);
}

} // namespace korvu::db::postgres
