// Statements and queries: WITH, compound queries, FROM lists with their scopes, (+) joins,
// select lists, ORDER BY, DELETE; and the names a statement uses.

#include "platform/db/dialect/Emitter.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"
#include "platform/db/dialect/ChangingFunctions.h"
#include "platform/db/dialect/OuterJoins.h"
#include "platform/db/sql/StackSpace.h"

namespace korvu::db::dialect {
namespace {

using namespace ast;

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

// Writes `column` of `source` as a select item under its dialect name.
void AppendListedColumn(std::string& out, const Source& source, const ResultColumn& column) {
    if (!source.alias.empty()) {
        AppendQuotedName(out, source.alias);
        out += '.';
    }
    AppendQuotedName(out, column.Written());
    out += " AS ";
    AppendQuotedName(out, column.name);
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

ColumnKind KindOfCastType(const std::string& type) {
    static constexpr std::string_view numbers[] = {"NUMBER",  "INTEGER", "INT",  "FLOAT",
                                                   "DECIMAL", "NUMERIC", "REAL", "SMALLINT"};
    static constexpr std::string_view texts[] = {"VARCHAR2", "VARCHAR", "CHAR", "NVARCHAR2",
                                                 "NCHAR"};
    for (std::string_view n : numbers)
        if (type == n)
            return ColumnKind::Number;
    for (std::string_view t : texts)
        if (type == t)
            return ColumnKind::Text;
    if (type == "DATE" || type == "TIMESTAMP")
        return ColumnKind::Date;
    return ColumnKind::Unknown;
}

bool IsExtractField(std::string_view field) {
    static constexpr std::string_view fields[] = {"YEAR", "MONTH",  "DAY",
                                                  "HOUR", "MINUTE", "SECOND"};
    for (std::string_view known : fields)
        if (field == known)
            return true;
    return false;
}

Emitter::Emitter(const ParsedStatement& parsed, const Spelling& spelling)
    : parsed_(parsed), spelling_(spelling),
      scopes_([this](const std::string& key) { return TableColumns(key); }) {}

void Emitter::Fail(const std::string& message) const {
    throw EDatabaseError(message);
}

void Emitter::NoteServerCall(const std::vector<Name>& names) {
    callsChangingFunction_ = callsChangingFunction_ || IsChangingFunction(names);
}

bool Emitter::MakeBuiltinTable(const std::vector<Name>&, const std::optional<Name>&, Source&) {
    return false;
}

std::string Emitter::DerivedTableAlias(std::size_t) {
    return {};
}

void Emitter::NoteAssigned(const Expr&, const std::string&) {}

// ---- queries ------------------------------------------------------------------------------

Columns Emitter::EmitQuery(const Query& query, std::string& out) {
    if (StackRunningOut())
        Fail(kStackRunningOutMessage);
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
    static constexpr Spelling::Brackets kBare{"", ""};
    // Where the engine sorts a compound or DISTINCT query by its select-list names alone, the
    // query is sorted from outside, so that those names may take the text collation.
    const bool sortedOutside = SortsFromOutside(query);
    if (sortedOutside)
        out += "SELECT * FROM (";
    Columns columns;
    for (std::size_t i = 0; i < query.terms.size(); ++i) {
        if (i > 0) {
            const std::string& op = query.operators[i - 1];
            out += ' ';
            out += op == "MINUS" ? "EXCEPT" : op;
            out += ' ';
        }
        const QueryTerm& term = query.terms[i];
        const Spelling::Brackets& brackets =
            term.select ? (single ? kBare : spelling_.compoundSelect)
                        : (single && query.orderBy.empty() ? spelling_.loneNestedQuery
                                                           : spelling_.nestedQuery);
        out += brackets.open;
        const bool ordersHere = single && !sortedOutside;
        Columns termColumns =
            term.select ? EmitSelect(*term.select, ordersHere ? &query.orderBy : nullptr, out)
                        : EmitQuery(*term.nested, out);
        out += brackets.close;
        if (i == 0)
            columns = std::move(termColumns);
    }
    if (sortedOutside) {
        out += ") AS ";
        AppendQuotedName(out, "korvu_ordem");
        static const Select kOverTheRows;
        EmitOrderBy(query.orderBy, columns, &kOverTheRows, out);
    } else if (!single || !query.terms[0].select) {
        EmitOrderBy(query.orderBy, columns, nullptr, out);
    }
    commonTables_.resize(commonTablesBefore);
    return columns;
}

Columns Emitter::EmitSelect(const Select& select, const std::vector<OrderItem>* orderBy,
                            std::string& out) {
    Scope scope;
    for (const FromItem& item : select.from)
        scope.sources.push_back(MakeSource(item, scope.sources));
    Scopes::Guard guard(scopes_, scope);

    std::string from;
    std::vector<const Expr*> where;
    bool reordered = false;
    EmitFrom(select, scope, from, where, reordered);

    out += "SELECT ";
    if (select.distinct)
        out += "DISTINCT ";
    Columns columns = EmitSelectItems(select, scope, reordered, out);
    out += " FROM ";
    out += from;
    if (!where.empty()) {
        out += " WHERE ";
        WriteRun(where.size(), " AND ", out, [&](std::size_t i) { EmitOperand(*where[i], out); });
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
        EmitOrderBy(*orderBy, columns, &select, out);
    return columns;
}

Source Emitter::MakeSource(const FromItem& item, const std::vector<Source>& earlier) {
    if (!item.query)
        return MakeTableSource(item.table, item.alias, earlier);
    Source source;
    source.item = &item;
    source.fromText = "(";
    source.columns = EmitQuery(*item.query, source.fromText);
    source.columnsRead = true;
    source.fromText += ')';
    if (item.alias) {
        source.alias = item.alias->text;
        source.fromText += " AS ";
        AppendQuotedName(source.fromText, source.alias);
    } else if (const std::string derived = DerivedTableAlias(earlier.size() + 1);
               !derived.empty()) {
        source.fromText += " AS ";
        AppendQuotedName(source.fromText, derived);
    }
    return source;
}

Source Emitter::MakeTableSource(const std::vector<Name>& table, const std::optional<Name>& alias,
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
    }
    if (MakeBuiltinTable(table, alias, source))
        return source;
    source.table = TableKey(table);
    if (alias) {
        source.alias = alias->text;
    } else {
        // A table named without alias answers to its bare name (pedido.numero), unless an
        // earlier item already took that name.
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

void Emitter::EmitFrom(const Select& select, Scope& scope, std::string& out,
                       std::vector<const Expr*>& whereConjuncts, bool& reordered) {
    const OuterJoins joins =
        ReadOuterJoins(select, [this](const Expr& column) { return LocalSourceOf(column); });
    const std::vector<const Expr*>& conjuncts = joins.conjuncts;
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
        whereConjuncts = conjuncts;
        return;
    }

    const JoinPlan& plan = joins.plan;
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
        if (!on.empty()) {
            out += " ON ";
            WriteRun(on.size(), " AND ", out, [&](std::size_t i) {
                EmitOperand(*conjuncts[static_cast<std::size_t>(on[i])], out);
            });
        } else if (spelling_.emptyJoinCondition) {
            out += " ON ";
            out += spelling_.emptyJoinCondition;
        }
    }
    for (int c : plan.where)
        whereConjuncts.push_back(conjuncts[static_cast<std::size_t>(c)]);
}

Columns Emitter::EmitSelectItems(const Select& select, const Scope& scope, bool reordered,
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
            if (allKnown && (spelling_.listsStarColumns || reordered)) {
                // Listed one by one, in the order the FROM list was written, as * gives them
                // even when the joins were reordered.
                bool first = true;
                for (const Source& source : scope.sources) {
                    for (const ResultColumn& column : *scopes_.ColumnsOf(source)) {
                        if (!first)
                            out += ", ";
                        first = false;
                        AppendListedColumn(out, source, column);
                    }
                }
            } else {
                if (reordered && spelling_.listsStarColumns)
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
            if (spelling_.listsStarColumns && sourceColumns) {
                for (std::size_t c = 0; c < sourceColumns->size(); ++c) {
                    if (c > 0)
                        out += ", ";
                    AppendListedColumn(out, *target.source, (*sourceColumns)[c]);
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
    return columns;
}

bool Emitter::SortsFromOutside(const Query& query) const {
    if (spelling_.textOrder == nullptr || spelling_.collatesOutputNames || query.orderBy.empty())
        return false;
    const bool single = query.terms.size() == 1;
    if (single && !(query.terms[0].select && query.terms[0].select->distinct))
        return false;
    // Only names of the select list, and positions, can be read from outside.
    for (const OrderItem& item : query.orderBy)
        if (item.expr->kind != ExprKind::Number &&
            !(item.expr->kind == ExprKind::Column && item.expr->names.size() == 1))
            return false;
    return true;
}

void Emitter::EmitOrderBy(const std::vector<OrderItem>& items, const Columns& output,
                          const Select* select, std::string& out) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const OrderItem& item = items[i];
        out += i == 0 ? " ORDER BY " : ", ";
        if (EmitOrderItem(item, output, select, out) && spelling_.textOrder != nullptr) {
            out += " COLLATE ";
            out += spelling_.textOrder;
        }
        if (item.descending)
            out += " DESC";
        // Oracle puts nulls last in ascending order and first in descending order.
        NullsOrder nulls = item.nulls;
        if (nulls == NullsOrder::Default)
            nulls = item.descending ? NullsOrder::First : NullsOrder::Last;
        out += nulls == NullsOrder::First ? " NULLS FIRST" : " NULLS LAST";
    }
}

bool Emitter::EmitOrderItem(const OrderItem& item, const Columns& output, const Select* select,
                            std::string& out) {
    // An engine that takes no collation on a select-list name takes it only in a plain SELECT:
    // a compound query sorts by names alone, a DISTINCT one by its select list alone.
    const bool collatable =
        spelling_.collatesOutputNames || (select != nullptr && !select->distinct);
    // A bare name is the select list's column of that name first, as in Oracle.
    const ResultColumn* named = nullptr;
    if (output && item.expr->kind == ExprKind::Column && item.expr->names.size() == 1)
        for (const ResultColumn& column : *output)
            if (SameName(column.name, item.expr->names[0].text))
                named = &column;
    if (named == nullptr)
        return EmitExpr(*item.expr, out) == ColumnKind::Text && collatable;
    const bool text = named->kind == ColumnKind::Text;
    if (!spelling_.ordersByOutputName) {
        EmitExpr(*item.expr, out);
        return text && collatable;
    }
    if (!text || !collatable || spelling_.collatesOutputNames || spelling_.textOrder == nullptr) {
        AppendQuotedName(out, named->Written());
        return text && collatable;
    }
    if (select->items.empty()) { // sorted from outside: the name is a column of the rows
        AppendQuotedName(out, named->Written());
        return true;
    }
    // The collated item is what the name stands for: the aliased expression, or the column of
    // the FROM list.
    for (const SelectItem& selected : select->items)
        if (!selected.star && selected.alias && SameName(selected.alias->text, named->name)) {
            EmitOperand(*selected.expr, out);
            return true;
        }
    EmitExpr(*item.expr, out);
    return true;
}

void Emitter::EmitUpdate(const Statement& statement, std::string& out) {
    Scope scope;
    scope.sources.push_back(MakeTableSource(statement.table, statement.alias, {}));
    Scopes::Guard guard(scopes_, scope);
    const Source& target = scope.sources.front();
    out += "UPDATE ";
    out += target.fromText;
    out += " SET ";
    for (std::size_t i = 0; i < statement.assignments.size(); ++i) {
        const Assignment& assignment = statement.assignments[i];
        if (i > 0)
            out += ", ";
        const std::string column = AssignedColumn(target, assignment.column);
        AppendQuotedName(out, column);
        out += " = ";
        EmitConverted(*assignment.value, scopes_.KindIn(target, assignment.column.text), out);
        NoteAssigned(*assignment.value, column);
    }
    if (statement.where) {
        out += " WHERE ";
        EmitExpr(*statement.where, out);
    }
}

void Emitter::EmitDelete(const Statement& statement, std::string& out) {
    Scope scope;
    scope.sources.push_back(MakeTableSource(statement.table, statement.alias, {}));
    Scopes::Guard guard(scopes_, scope);
    out += "DELETE FROM ";
    out += scope.sources.front().fromText;
    if (statement.where) {
        out += " WHERE ";
        EmitExpr(*statement.where, out);
    }
}

// ---- names --------------------------------------------------------------------------------

std::string Emitter::ParameterMarker(const std::string& name) {
    std::string upper = AnsiUpperCase(name);
    std::size_t index = 0;
    while (index < parameters_.size() && parameters_[index] != upper)
        ++index;
    if (index == parameters_.size())
        parameters_.push_back(std::move(upper));
    return spelling_.parameterMarker + std::to_string(index + 1);
}

int Emitter::LocalSourceOf(const Expr& column) {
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

const Emitter::CommonTable* Emitter::FindCommonTable(const Name& name) const {
    for (auto it = commonTables_.rbegin(); it != commonTables_.rend(); ++it)
        if (SameName(it->name, name.text))
            return &*it;
    return nullptr;
}

} // namespace korvu::db::dialect
