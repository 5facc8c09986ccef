// Statements and queries: FROM lists with their scopes, (+) joins, select lists, DML.

#include "platform/db/drivers/postgres/dialect/PgEmitter.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"
#include "platform/db/dialect/OuterJoins.h"
#include "platform/db/sql/Lexer.h"

namespace korvu::db::postgres {
namespace {

using namespace ast;
using dialect::SameName;

const char* JoinWords(JoinKind join) {
    switch (join) {
    case JoinKind::Inner:
        return " JOIN ";
    case JoinKind::Left:
        return " LEFT JOIN ";
    case JoinKind::Right:
        return " RIGHT JOIN ";
    case JoinKind::Full:
        return " FULL JOIN ";
    case JoinKind::Cross:
        return " CROSS JOIN ";
    case JoinKind::Comma:
        break;
    }
    return ", ";
}

std::pair<std::string, std::string> SplitKey(const std::string& key) {
    const auto separator = key.find('\x1f');
    return {key.substr(0, separator), key.substr(separator + 1)};
}

void AppendTable(std::string& out, const std::string& key) {
    const auto [schema, table] = SplitKey(key);
    if (!schema.empty()) {
        AppendQuotedName(out, schema);
        out += '.';
    }
    AppendQuotedName(out, table);
}

bool IsDual(const std::vector<Name>& table) {
    return table.size() == 1 && !table[0].quoted && table[0].text == "DUAL";
}

// Plain Oracle writes the written name of a column of `source`, or the server's spelling of
// `name` when the column is not known.
std::string WrittenColumn(const dialect::Scopes& scopes, const dialect::Source& source,
                          const Name& name) {
    if (const ResultColumn* column = scopes.ColumnIn(source, name.text))
        return column->Written();
    return name.quoted ? name.text : AnsiLowerCase(name.text);
}

} // namespace

void AppendQuotedName(std::string& out, std::string_view name) {
    out += '"';
    for (const char c : name) {
        out += c;
        if (c == '"')
            out += '"';
    }
    out += '"';
}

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
    : parsed_(parsed), catalog_(catalog), kinds_(kinds),
      scopes_([this](const std::string& key) { return TableColumns(key); }) {}

void PgEmitter::Fail(const std::string& message) const {
    throw EDatabaseError(message);
}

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
    result.writes = result.writes || takesSequenceValue_;
    return result;
}

// ---- queries ------------------------------------------------------------------------------

Columns PgEmitter::EmitQuery(const Query& query, std::string& out) {
    const std::size_t commonTablesBefore = commonTables_.size();
    if (!query.with.empty()) {
        out += "WITH ";
        for (std::size_t i = 0; i < query.with.size(); ++i) {
            const ast::CommonTable& table = query.with[i];
            if (i > 0)
                out += ", ";
            AppendQuotedName(out, table.name.text);
            out += " AS (";
            Columns columns = EmitQuery(*table.query, out);
            out += ')';
            commonTables_.push_back(CommonTable{table.name.text, std::move(columns)});
        }
        out += ' ';
    }

    const bool single = query.terms.size() == 1;
    Columns columns;
    for (std::size_t i = 0; i < query.terms.size(); ++i) {
        if (i > 0) {
            const std::string& op = query.operators[i - 1];
            out += ' ';
            out += op == "MINUS" ? "EXCEPT" : op;
            out += ' ';
        }
        const QueryTerm& term = query.terms[i];
        Columns termColumns;
        const bool parenthesized = !single || !term.select;
        out += parenthesized ? "(" : "";
        if (term.select)
            termColumns = EmitSelect(*term.select, single ? &query.orderBy : nullptr, out);
        else
            termColumns = EmitQuery(*term.nested, out);
        out += parenthesized ? ")" : "";
        if (i == 0)
            columns = std::move(termColumns);
    }
    if (!single || !query.terms[0].select)
        EmitOrderBy(query.orderBy, columns, out);
    commonTables_.resize(commonTablesBefore);
    return columns;
}

Columns PgEmitter::EmitSelect(const Select& select, const std::vector<OrderItem>* orderBy,
                              std::string& out) {
    Scope scope;
    for (const FromItem& item : select.from)
        scope.sources.push_back(MakeSource(item, scope.sources));
    dialect::Scopes::Guard guard(scopes_, scope);

    std::string from;
    std::vector<const Expr*> where;
    bool reordered = false;
    EmitFrom(select, scope, from, where, reordered);

    out += "SELECT ";
    if (select.distinct)
        out += "DISTINCT ";
    Columns columns = EmitSelectItems(select, scope, reordered, out);
    if (!from.empty()) {
        out += " FROM ";
        out += from;
    }
    for (std::size_t i = 0; i < where.size(); ++i) {
        out += i == 0 ? " WHERE " : " AND ";
        EmitOperand(*where[i], out);
    }
    for (std::size_t i = 0; i < select.groupBy.size(); ++i) {
        out += i == 0 ? " GROUP BY " : ", ";
        EmitExpr(*select.groupBy[i], out);
    }
    if (select.having) {
        out += " HAVING ";
        EmitExpr(*select.having, out);
    }
    if (orderBy)
        EmitOrderBy(*orderBy, columns, out);
    return columns;
}

PgEmitter::Source PgEmitter::MakeSource(const FromItem& item, const std::vector<Source>& earlier) {
    if (!item.query)
        return MakeTableSource(item.table, item.alias, earlier);
    Source source;
    source.item = &item;
    source.fromText = "(";
    source.columns = EmitQuery(*item.query, source.fromText);
    source.columnsRead = true;
    source.fromText += ')';
    // The server wants a name for every derived table.
    source.alias = item.alias ? item.alias->text : std::string();
    source.fromText += " AS ";
    AppendQuotedName(source.fromText, item.alias
                                          ? item.alias->text
                                          : "korvu_derived_" + std::to_string(earlier.size() + 1));
    return source;
}

PgEmitter::Source PgEmitter::MakeTableSource(const std::vector<Name>& table,
                                             const std::optional<Name>& alias,
                                             const std::vector<Source>& earlier) {
    Source source;
    if (table.size() == 1) {
        if (const CommonTable* common = FindCommonTable(table[0])) {
            source.alias = alias ? alias->text : common->name;
            source.columns = common->columns;
            source.columnsRead = true;
            AppendQuotedName(source.fromText, common->name);
            if (alias) {
                source.fromText += " AS ";
                AppendQuotedName(source.fromText, source.alias);
            }
            return source;
        }
        if (IsDual(table)) {
            // DUAL: one row of one column, made on the spot.
            source.alias = alias ? alias->text : "DUAL";
            source.columns = std::vector<ResultColumn>{{"DUMMY", ColumnKind::Text, "DUMMY"}};
            source.columnsRead = true;
            source.fromText = "(VALUES ('X')) AS ";
            AppendQuotedName(source.fromText, source.alias);
            source.fromText += " (\"DUMMY\")";
            return source;
        }
    }
    if (table.size() > 2)
        Fail("ORA-00933: SQL command not properly ended");
    source.table = TableKey(table);
    if (alias) {
        source.alias = alias->text;
    } else {
        // A table named without alias answers to its bare name (empresa.codigo_empresa),
        // unless an earlier item already took that name.
        source.alias = table.back().text;
        for (const Source& other : earlier)
            if (SameName(other.alias, source.alias))
                source.alias = source.table;
    }
    AppendTable(source.fromText, source.table);
    source.fromText += " AS ";
    AppendQuotedName(source.fromText, source.alias);
    return source;
}

void PgEmitter::EmitFrom(const Select& select, Scope& scope, std::string& out,
                         std::vector<const Expr*>& whereConjuncts, bool& reordered) {
    const dialect::OuterJoins joins = dialect::ReadOuterJoins(
        select, [this](const Expr& column) { return LocalSourceOf(column); });
    if (!joins.marked) {
        for (std::size_t i = 0; i < scope.sources.size(); ++i) {
            const FromItem& item = select.from[i];
            if (i > 0)
                out += JoinWords(item.join);
            out += scope.sources[i].fromText;
            if (item.on) {
                out += " ON ";
                EmitExpr(*item.on, out);
            }
        }
        whereConjuncts = joins.conjuncts;
        return;
    }
    const dialect::JoinPlan& plan = joins.plan;
    reordered = plan.reordered;
    for (std::size_t i = 0; i < plan.required.size(); ++i) {
        if (i > 0)
            out += ", ";
        out += scope.sources[static_cast<std::size_t>(plan.required[i])].fromText;
    }
    for (int optional : plan.optional) {
        out += " LEFT JOIN ";
        out += scope.sources[static_cast<std::size_t>(optional)].fromText;
        const std::vector<int>& on = plan.onClause[static_cast<std::size_t>(optional)];
        out += " ON ";
        if (on.empty())
            out += "TRUE";
        for (std::size_t i = 0; i < on.size(); ++i) {
            if (i > 0)
                out += " AND ";
            EmitOperand(*joins.conjuncts[static_cast<std::size_t>(on[i])], out);
        }
    }
    for (int c : plan.where)
        whereConjuncts.push_back(joins.conjuncts[static_cast<std::size_t>(c)]);
}

Columns PgEmitter::EmitSelectItems(const Select& select, const Scope& scope, bool expandStars,
                                   std::string& out) {
    Columns columns = std::vector<ResultColumn>{};
    const auto addColumns = [&](const Columns& more) {
        if (!columns)
            return;
        if (!more) {
            columns.reset();
            return;
        }
        columns->insert(columns->end(), more->begin(), more->end());
    };

    for (std::size_t i = 0; i < select.items.size(); ++i) {
        const SelectItem& item = select.items[i];
        if (i > 0)
            out += ", ";
        if (item.star) {
            bool allKnown = true;
            for (const Source& source : scope.sources)
                allKnown = allKnown && scopes_.ColumnsOf(source).has_value();
            if (allKnown) {
                // Listed one by one, so that the names are the dialect's and the columns come
                // in the order the FROM list was written even when the joins were reordered.
                bool first = true;
                for (const Source& source : scope.sources) {
                    for (const ResultColumn& column : *scopes_.ColumnsOf(source)) {
                        if (!first)
                            out += ", ";
                        first = false;
                        if (!source.alias.empty()) {
                            AppendQuotedName(out, source.alias);
                            out += '.';
                        }
                        AppendQuotedName(out, column.Written());
                        out += " AS ";
                        AppendQuotedName(out, column.name);
                    }
                }
            } else {
                if (expandStars)
                    Fail("ORA-00918: column ambiguously defined");
                out += '*';
            }
            for (const Source& source : scope.sources)
                addColumns(scopes_.ColumnsOf(source));
            continue;
        }
        if (!item.starQualifier.empty()) {
            Target target;
            if (item.starQualifier.size() == 1)
                target = scopes_.FindQualifier(item.starQualifier[0].text);
            else if (item.starQualifier.size() == 2)
                target = scopes_.FindTable(TableKey(item.starQualifier));
            if (!target.source || target.scopeDepth != 0)
                Fail("ORA-00904: \"" + item.starQualifier.back().text + "\": invalid identifier");
            const Columns& sourceColumns = scopes_.ColumnsOf(*target.source);
            if (sourceColumns) {
                for (std::size_t c = 0; c < sourceColumns->size(); ++c) {
                    const ResultColumn& column = (*sourceColumns)[c];
                    if (c > 0)
                        out += ", ";
                    AppendQuotedName(out, target.source->alias);
                    out += '.';
                    AppendQuotedName(out, column.Written());
                    out += " AS ";
                    AppendQuotedName(out, column.name);
                }
            } else {
                AppendQuotedName(out, target.source->alias);
                out += ".*";
            }
            addColumns(sourceColumns);
            continue;
        }
        const ColumnKind kind = EmitTyped(*item.expr, out);
        std::string name;
        if (item.alias)
            name = item.alias->text;
        else if (item.expr->kind == ExprKind::Column)
            name = item.expr->names.back().text;
        else
            name = ExpressionHeading(parsed_, *item.expr);
        out += " AS ";
        AppendQuotedName(out, name);
        if (columns)
            columns->push_back(ResultColumn{std::move(name), kind, {}});
    }
    if (select.items.empty())
        Fail("ORA-00936: missing expression");
    return columns;
}

void PgEmitter::EmitOrderBy(const std::vector<OrderItem>& items, const Columns& output,
                            std::string& out) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const OrderItem& item = items[i];
        out += i == 0 ? " ORDER BY " : ", ";
        // A bare name is the select list's column of that name first, as in Oracle.
        const ResultColumn* named = nullptr;
        if (item.expr->kind == ExprKind::Column && item.expr->names.size() == 1 && output)
            for (const ResultColumn& column : *output)
                if (SameName(column.name, item.expr->names[0].text))
                    named = &column;
        if (named)
            AppendQuotedName(out, named->Written());
        else
            EmitExpr(*item.expr, out);
        if (item.descending)
            out += " DESC";
        // Oracle puts nulls last in ascending order and first in descending order.
        NullsOrder nulls = item.nulls;
        if (nulls == NullsOrder::Default)
            nulls = item.descending ? NullsOrder::First : NullsOrder::Last;
        out += nulls == NullsOrder::First ? " NULLS FIRST" : " NULLS LAST";
    }
}

// ---- DML ----------------------------------------------------------------------------------

void PgEmitter::NoteAssigned(const Expr& value, const std::string& column, PgStatement& result) {
    if (value.kind != ExprKind::Parameter)
        return;
    const std::string name = AnsiUpperCase(value.text);
    for (std::size_t k = 0; k < parameters_.size(); ++k)
        if (parameters_[k] == name)
            result.assigned.push_back({column, k});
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
            AppendQuotedName(out, WrittenColumn(scopes_, target, statement.columns[i]));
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
                    NoteAssigned(*item.expr, targetColumns[i]->Written(), result);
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
            NoteAssigned(*statement.values[i], column->Written(), result);
    }
    out += ')';
}

void PgEmitter::EmitUpdate(const Statement& statement, PgStatement& result) {
    std::string& out = result.sql;
    Scope scope;
    scope.sources.push_back(MakeTableSource(statement.table, statement.alias, {}));
    dialect::Scopes::Guard guard(scopes_, scope);
    const Source& target = scope.sources.front();
    const auto [schema, table] = SplitKey(target.table);
    result.targetSchema = schema;
    result.targetTable = table;
    out += "UPDATE ";
    out += target.fromText;
    out += " SET ";
    for (std::size_t i = 0; i < statement.assignments.size(); ++i) {
        const Assignment& assignment = statement.assignments[i];
        if (i > 0)
            out += ", ";
        const std::string column = WrittenColumn(scopes_, target, assignment.column);
        AppendQuotedName(out, column);
        out += " = ";
        EmitConverted(*assignment.value, scopes_.KindIn(target, assignment.column.text), out);
        NoteAssigned(*assignment.value, column, result);
    }
    if (statement.where) {
        out += " WHERE ";
        EmitExpr(*statement.where, out);
    }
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

void PgEmitter::EmitDelete(const Statement& statement, std::string& out) {
    Scope scope;
    scope.sources.push_back(MakeTableSource(statement.table, statement.alias, {}));
    dialect::Scopes::Guard guard(scopes_, scope);
    out += "DELETE FROM ";
    out += scope.sources.front().fromText;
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

std::string PgEmitter::ParameterMarker(const std::string& name) {
    std::string upper = AnsiUpperCase(name);
    std::size_t index = 0;
    while (index < parameters_.size() && parameters_[index] != upper)
        ++index;
    if (index == parameters_.size())
        parameters_.push_back(std::move(upper));
    return "$" + std::to_string(index + 1);
}

std::string PgEmitter::ServerName(const Name& name) {
    return name.quoted ? name.text : AnsiLowerCase(name.text);
}

bool PgEmitter::IsSchema(const Name& name) {
    return catalog_.IsSchema(ServerName(name));
}

std::string PgEmitter::TableKey(const std::vector<Name>& parts) {
    if (parts.size() == 1)
        return '\x1f' + ServerName(parts[0]);
    return ServerName(parts[0]) + '\x1f' + ServerName(parts[1]);
}

Columns PgEmitter::TableColumns(const std::string& key) {
    const auto [schema, table] = SplitKey(key);
    return catalog_.TableColumns(schema, table);
}

int PgEmitter::LocalSourceOf(const Expr& column) {
    const Scope& scope = scopes_.Innermost();
    const std::vector<Name>& names = column.names;
    Target target;
    if (names.size() == 1) {
        if (scope.sources.size() == 1)
            return 0;
        target = scopes_.FindColumn(names[0].text);
    } else if (names.size() == 2) {
        target = scopes_.FindQualifier(names[0].text);
    } else if (names.size() == 3) {
        target = scopes_.FindTable(TableKey({names[0], names[1]}));
    }
    return target.source && target.scopeDepth == 0 ? target.sourceIndex : -1;
}

const PgEmitter::CommonTable* PgEmitter::FindCommonTable(const Name& name) const {
    for (auto it = commonTables_.rbegin(); it != commonTables_.rend(); ++it)
        if (SameName(it->name, name.text))
            return &*it;
    return nullptr;
}

} // namespace korvu::db::postgres
