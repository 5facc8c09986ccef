#include "platform/db/drivers/sqlite/SqliteRefusals.h"

#include "platform/core/Strings.h"
#include "platform/db/driver/UnknownNames.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <regex>
#include <sqlite3.h>

namespace korvu::db::sqlite {
namespace {

// ---- reading a CREATE TABLE text -----------------------------------------------------------

bool IsNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

class TableText {
public:
    explicit TableText(std::string_view text) : text_(text) {}

    bool AtEnd() { return SkipBlanks(), at_ >= text_.size(); }

    // The next word or quoted name (without its quotes); "" at a sign.
    std::string Word() {
        SkipBlanks();
        if (at_ < text_.size() && (text_[at_] == '"' || text_[at_] == '`' || text_[at_] == '[')) {
            const char close = text_[at_] == '[' ? ']' : text_[at_];
            const auto end = text_.find(close, at_ + 1);
            const auto stop = end == std::string_view::npos ? text_.size() : end;
            std::string word(text_.substr(at_ + 1, stop - at_ - 1));
            at_ = std::min(text_.size(), stop + 1);
            return word;
        }
        const auto start = at_;
        while (at_ < text_.size() && IsNameCharacter(text_[at_]))
            ++at_;
        return std::string(text_.substr(start, at_ - start));
    }

    // A name that may be qualified: main.t, "s"."t".
    std::string Name() {
        std::string name = Word();
        while (SkipBlanks(), at_ < text_.size() && text_[at_] == '.') {
            ++at_;
            name += "." + Word();
        }
        return name;
    }

    // The text between the parenthesis that comes next and the one that closes it.
    std::optional<std::string> Parenthesised() {
        SkipBlanks();
        if (at_ >= text_.size() || text_[at_] != '(')
            return std::nullopt;
        const auto start = ++at_;
        for (int depth = 1; at_ < text_.size(); ++at_) {
            if (text_[at_] == '\'') {
                at_ = std::min(text_.size() - 1, text_.find('\'', at_ + 1));
            } else if (text_[at_] == '(') {
                ++depth;
            } else if (text_[at_] == ')' && --depth == 0) {
                return std::string(text_.substr(start, at_++ - start));
            }
        }
        return std::nullopt;
    }

    void Skip() { ++at_; }

private:
    void SkipBlanks() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_])))
            ++at_;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

std::vector<std::string> ColumnList(const std::string& list) {
    std::vector<std::string> columns;
    TableText text(list);
    while (!text.AtEnd()) {
        const std::string column = text.Word();
        if (column.empty()) {
            text.Skip();
            continue;
        }
        columns.push_back(UpperCase(column));
        // ASC, DESC, COLLATE x up to the next comma are not columns.
        for (std::string more = text.Word(); !more.empty(); more = text.Word()) {
        }
        if (!text.AtEnd())
            text.Skip();
    }
    return columns;
}

std::optional<DeclaredRule> RuleAfterConstraint(TableText& text) {
    DeclaredRule rule;
    rule.name = text.Name();
    const std::string kind = UpperCase(text.Word());
    if (kind == "PRIMARY" || kind == "FOREIGN") {
        if (UpperCase(text.Word()) != "KEY")
            return std::nullopt;
    } else if (kind != "UNIQUE" && kind != "CHECK") {
        return std::nullopt;
    }
    const std::optional<std::string> inside = text.Parenthesised();
    if (!inside)
        return std::nullopt;
    if (kind == "CHECK") {
        rule.kind = DeclaredRule::Kind::Check;
        rule.condition = *inside;
        return rule;
    }
    rule.columns = ColumnList(*inside);
    if (kind == "FOREIGN") {
        rule.kind = DeclaredRule::Kind::ForeignKey;
        if (UpperCase(text.Word()) == "REFERENCES")
            rule.parent = text.Name();
    }
    return rule;
}

// ---- the catalog --------------------------------------------------------------------------

using Row = std::vector<std::string>;

std::vector<Row> Rows(sqlite3* connection, const std::string& sql, const std::string& value = {}) {
    std::vector<Row> rows;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return rows;
    }
    if (sqlite3_bind_parameter_count(statement) > 0)
        sqlite3_bind_text(statement, 1, value.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        Row& row = rows.emplace_back();
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            const auto* cell = sqlite3_column_text(statement, c);
            row.emplace_back(cell ? reinterpret_cast<const char*>(cell) : "");
        }
    }
    sqlite3_finalize(statement);
    return rows;
}

// Every table of the database, with its CREATE TABLE text.
std::vector<Row> Tables(sqlite3* connection) {
    return Rows(connection, "SELECT name, sql FROM sqlite_schema WHERE type = 'table'"
                            " UNION ALL SELECT name, sql FROM sqlite_temp_schema"
                            " WHERE type = 'table'");
}

std::vector<DeclaredRule> RulesOf(sqlite3* connection, const std::string& table) {
    for (const Row& row : Tables(connection))
        if (SameText(row[0], table))
            return DeclaredRules(row[1]);
    return {};
}

// "korvu_mat__grupo" -> {"KORVU_MAT", "GRUPO"}; a table of no schema has an empty one.
std::pair<std::string, std::string> SchemaAndTable(std::string table) {
    if (table.starts_with("main.") || table.starts_with("temp."))
        table.erase(0, 5);
    const auto separator = table.find("__");
    if (separator == std::string::npos)
        return {"", UpperCase(table)};
    return {UpperCase(table.substr(0, separator)), UpperCase(table.substr(separator + 2))};
}

// SCHEMA.NAME of a rule the table `table` holds.
std::string RuleName(const std::string& table, const std::string& rule) {
    const std::string schema = SchemaAndTable(table).first;
    return schema.empty() ? UpperCase(rule) : schema + "." + UpperCase(rule);
}

// "KORVU_MAT"."GRUPO"."NOME"
std::string ColumnPath(const std::string& table, const std::string& column) {
    const auto [schema, bare] = SchemaAndTable(table);
    return driver::QuotedDialectName((schema.empty() ? "" : schema + ".") + bare + "." + column);
}

std::vector<std::string> PrimaryKeyColumns(sqlite3* connection, const std::string& table) {
    std::vector<Row> rows =
        Rows(connection, "SELECT pk, upper(name) FROM pragma_table_info(?1) WHERE pk > 0", table);
    std::sort(rows.begin(), rows.end(),
              [](const Row& a, const Row& b) { return std::stoi(a[0]) < std::stoi(b[0]); });
    std::vector<std::string> columns;
    for (const Row& row : rows)
        columns.push_back(row[1]);
    return columns;
}

std::vector<std::string> IndexColumns(sqlite3* connection, const std::string& index) {
    std::vector<std::string> columns;
    for (const Row& row :
         Rows(connection, "SELECT upper(name) FROM pragma_index_info(?1) ORDER BY seqno", index))
        columns.push_back(row[0]);
    return columns;
}

bool SameColumns(std::vector<std::string> a, std::vector<std::string> b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

// The name of the unique key of `table` on `columns`: the rule that declares it, the unique
// index, or the name the server gives a key declared without one.
std::string KeyName(sqlite3* connection, const std::string& table,
                    const std::vector<std::string>& columns) {
    for (const DeclaredRule& rule : RulesOf(connection, table))
        if (rule.kind == DeclaredRule::Kind::Key && SameColumns(rule.columns, columns))
            return rule.name;
    for (const Row& index :
         Rows(connection,
              "SELECT name FROM pragma_index_list(?1) WHERE \"unique\" AND origin = 'c'", table))
        if (SameColumns(IndexColumns(connection, index[0]), columns))
            return index[0];
    std::string name = SchemaAndTable(table).second;
    if (SameColumns(PrimaryKeyColumns(connection, table), columns))
        return name + "_PKEY";
    for (const std::string& column : columns)
        name += "_" + column;
    return name + "_KEY";
}

// ---- the refusals -------------------------------------------------------------------------

enum class Action { Other, Insert, Update, Delete };

struct Failure {
    sqlite3* connection = nullptr;
    sqlite3_stmt* statement = nullptr; // the one that failed, when known
    std::string message;               // the engine's, taken before any other statement ran
    Action action = Action::Other;
    std::string target; // the table the statement writes, as it names it
};

struct FailedKey {
    std::string table;
    std::vector<std::string> columns;
    std::string index; // when the engine names the index instead of the columns
};

// "UNIQUE constraint failed: t.a, t.b" and "NOT NULL constraint failed: t.a" -> t and a, b;
// "UNIQUE constraint failed: index 'x'" -> x and its table.
FailedKey FailedColumns(const Failure& failure) {
    FailedKey key;
    const auto colon = failure.message.find(':');
    if (colon == std::string::npos)
        return key;
    std::string_view rest = std::string_view(failure.message).substr(colon + 1);
    static const std::regex index(R"(^\s*index '([^']+)')");
    if (std::match_results<std::string_view::const_iterator> match;
        std::regex_search(rest.begin(), rest.end(), match, index)) {
        key.index = match[1].str();
        const auto table = Rows(failure.connection,
                                "SELECT tbl_name FROM sqlite_schema WHERE type = 'index' AND "
                                "name = ?1",
                                key.index);
        if (!table.empty())
            key.table = table[0][0];
        return key;
    }
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        const std::string item(Trim(std::string(rest.substr(0, comma))));
        if (const auto dot = item.rfind('.'); dot != std::string::npos) {
            key.table = item.substr(0, dot);
            key.columns.push_back(UpperCase(item.substr(dot + 1)));
        }
        rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1);
    }
    return key;
}

std::optional<std::string> UniqueKey(const Failure& failure) {
    const FailedKey key = FailedColumns(failure);
    if (key.table.empty())
        return std::nullopt;
    const std::string name =
        key.index.empty() ? KeyName(failure.connection, key.table, key.columns) : key.index;
    return "ORA-00001: unique constraint (" + RuleName(key.table, name) + ") violated";
}

std::optional<std::string> MandatoryColumn(const Failure& failure) {
    const FailedKey key = FailedColumns(failure);
    if (key.table.empty() || key.columns.empty())
        return std::nullopt;
    const std::string path = ColumnPath(key.table, key.columns.front());
    return failure.action == Action::Update ? "ORA-01407: cannot update (" + path + ") to NULL"
                                            : "ORA-01400: cannot insert NULL into (" + path + ")";
}

bool Run(sqlite3* connection, const std::string& sql) {
    return sqlite3_exec(connection, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Runs the failed statement again with the engine's `setting` (a PRAGMA that relaxes the rule
// it broke) on, lets `inspect` look at what it wrote, and undoes all of it. False when the
// statement is not known or fails again.
bool RunAgainAndUndo(const Failure& failure, const std::string& setting,
                     const std::function<void()>& inspect) {
    sqlite3* connection = failure.connection;
    if (!failure.statement || failure.target.empty() || !Run(connection, "SAVEPOINT korvu_refusal"))
        return false;
    bool ran = false;
    if (Run(connection, setting + " = ON")) {
        sqlite3_reset(failure.statement);
        int rc;
        while ((rc = sqlite3_step(failure.statement)) == SQLITE_ROW) {
        }
        sqlite3_reset(failure.statement);
        ran = rc == SQLITE_DONE;
        if (ran)
            inspect();
    }
    Run(connection, "ROLLBACK TO korvu_refusal");
    Run(connection, "RELEASE korvu_refusal");
    Run(connection, setting + " = OFF");
    return ran;
}

// The longest text of `column` over `maximum` characters that the statement wrote: run again
// with the rules off. "" when it cannot be told.
std::string ActualLength(const Failure& failure, const std::string& table,
                         const std::string& column, const std::string& maximum) {
    std::string actual;
    RunAgainAndUndo(failure, "PRAGMA ignore_check_constraints", [&] {
        const std::string quoted = driver::QuotedDialectName(column);
        const auto rows =
            Rows(failure.connection, "SELECT max(length(" + quoted + ")) FROM \"" + table +
                                         "\" WHERE length(" + quoted + ") > " + maximum);
        if (!rows.empty())
            actual = rows[0][0];
    });
    return actual;
}

std::optional<std::string> CheckRule(const Failure& failure) {
    const auto colon = failure.message.find(':');
    if (colon == std::string::npos)
        return std::nullopt;
    TableText text(std::string_view(failure.message).substr(colon + 1));
    const std::string name = text.Word();
    static const std::regex length(R"re(^\s*length\s*\(\s*"?(\w+)"?\s*\)\s*<=\s*(\d+)\s*$)re",
                                   std::regex::icase);
    for (const Row& table : Tables(failure.connection))
        for (const DeclaredRule& rule : DeclaredRules(table[1])) {
            if (rule.kind != DeclaredRule::Kind::Check || !SameText(rule.name, name))
                continue;
            if (std::smatch match; std::regex_match(rule.condition, match, length)) {
                const std::string column = UpperCase(match[1].str());
                const std::string actual = ActualLength(failure, table[0], column, match[2].str());
                return "ORA-12899: value too large for column " + ColumnPath(table[0], column) +
                       " (" + (actual.empty() ? "" : "actual: " + actual + ", ") +
                       "maximum: " + match[2].str() + ")";
            }
            return "ORA-02290: check constraint (" + RuleName(table[0], rule.name) + ") violated";
        }
    return std::nullopt;
}

// The tables whose foreign keys the statement could have broken: the one it writes, and for a
// DELETE or an UPDATE those that reference it.
std::vector<std::string> TablesAtStake(const Failure& failure) {
    std::vector<std::string> tables;
    if (failure.action != Action::Delete)
        tables.push_back(failure.target);
    if (failure.action == Action::Insert)
        return tables;
    for (const Row& table : Tables(failure.connection))
        for (const DeclaredRule& rule : DeclaredRules(table[1]))
            if (rule.kind == DeclaredRule::Kind::ForeignKey &&
                SameText(rule.parent, failure.target) &&
                std::find(tables.begin(), tables.end(), table[0]) == tables.end())
                tables.push_back(table[0]);
    return tables;
}

struct BrokenKey {
    std::string holder; // the table that holds the foreign key
    std::string name;   // SCHEMA.NAME; empty for a key declared without a name
};

// The rule of `holder` that the engine numbers `id` among its foreign keys.
BrokenKey KeyNumbered(sqlite3* connection, const std::string& holder, const std::string& id) {
    std::string parent;
    std::vector<std::string> columns;
    for (const Row& part : Rows(connection,
                                "SELECT id, \"table\", upper(\"from\") FROM "
                                "pragma_foreign_key_list(?1) ORDER BY id, seq",
                                holder))
        if (part[0] == id) {
            parent = part[1];
            columns.push_back(part[2]);
        }
    for (const DeclaredRule& rule : RulesOf(connection, holder))
        if (rule.kind == DeclaredRule::Kind::ForeignKey && SameText(rule.parent, parent) &&
            SameColumns(rule.columns, columns))
            return {holder, RuleName(holder, rule.name)};
    return {holder, ""};
}

// The engine does not say which foreign key a statement broke: run again with the keys checked
// only at its end, the engine lists the rows that break a key in the tables at stake.
std::optional<BrokenKey> FindBrokenKey(const Failure& failure) {
    std::optional<BrokenKey> broken;
    RunAgainAndUndo(failure, "PRAGMA defer_foreign_keys", [&] {
        for (const std::string& table : TablesAtStake(failure)) {
            const auto rows = Rows(failure.connection,
                                   "SELECT fkid FROM pragma_foreign_key_check(?1) LIMIT 1", table);
            if (!rows.empty()) {
                broken = KeyNumbered(failure.connection, table, rows[0][0]);
                return;
            }
        }
    });
    return broken;
}

// ORA-02291 when the row written names a parent that does not exist, ORA-02292 when rows of
// another table name the row deleted or changed.
std::optional<std::string> ForeignKey(const Failure& failure) {
    const std::optional<BrokenKey> broken = FindBrokenKey(failure);
    const bool childFound =
        failure.action == Action::Delete || (broken && !SameText(broken->holder, failure.target));
    const std::string name = broken && !broken->name.empty() ? " (" + broken->name + ")" : "";
    return "ORA-" + std::string(childFound ? "02292" : "02291") + ": integrity constraint" + name +
           (childFound ? " violated - child record found" : " violated - parent key not found");
}

// The action and the table of an INSERT, UPDATE or DELETE as the dialect writes it.
void ReadStatement(sqlite3_stmt* statement, Failure& failure) {
    const char* sql = statement ? sqlite3_sql(statement) : nullptr;
    if (!sql)
        return;
    TableText text(sql);
    std::string word = UpperCase(text.Word());
    if (word == "INSERT" || word == "REPLACE") {
        failure.action = Action::Insert;
        while (!word.empty() && word != "INTO")
            word = UpperCase(text.Word());
    } else if (word == "UPDATE") {
        failure.action = Action::Update;
    } else if (word == "DELETE") {
        failure.action = Action::Delete;
        text.Word(); // FROM
    } else {
        return;
    }
    std::string name = text.Name();
    if (UpperCase(name) == "OR") { // UPDATE OR ABORT t
        text.Word();
        name = text.Name();
    }
    failure.target = name.starts_with("main.") ? name.substr(5) : name;
}

using Translation = std::optional<std::string> (*)(const Failure&);

struct Refusal {
    int code;
    Translation words;
};

constexpr Refusal kRefusals[] = {
    {SQLITE_CONSTRAINT_UNIQUE, UniqueKey},        {SQLITE_CONSTRAINT_PRIMARYKEY, UniqueKey},
    {SQLITE_CONSTRAINT_NOTNULL, MandatoryColumn}, {SQLITE_CONSTRAINT_CHECK, CheckRule},
    {SQLITE_CONSTRAINT_FOREIGNKEY, ForeignKey},
};

} // namespace

std::vector<DeclaredRule> DeclaredRules(std::string_view createTable) {
    std::vector<DeclaredRule> rules;
    TableText text(createTable);
    while (!text.AtEnd()) {
        const std::string word = text.Word();
        if (word.empty())
            text.Skip();
        else if (SameText(word, "CONSTRAINT"))
            if (auto rule = RuleAfterConstraint(text))
                rules.push_back(std::move(*rule));
    }
    return rules;
}

std::optional<KeyColumns> FindUniqueKey(sqlite3* connection, std::string_view name) {
    for (const Row& table : Tables(connection)) {
        for (const DeclaredRule& rule : DeclaredRules(table[1]))
            if (rule.kind == DeclaredRule::Kind::Key && SameText(rule.name, name))
                return KeyColumns{table[0], rule.columns};
        if (SameText(SchemaAndTable(table[0]).second + "_PKEY", name))
            if (auto columns = PrimaryKeyColumns(connection, table[0]); !columns.empty())
                return KeyColumns{table[0], std::move(columns)};
    }
    // The index's columns as its text lists them: the engine's pragmas that would tell them
    // take an argument, which a read-only statement (this one may be) is not allowed.
    const auto index = Rows(connection,
                            "SELECT tbl_name, sql FROM sqlite_schema WHERE type = 'index'"
                            " AND sql IS NOT NULL AND upper(name) = upper(?1)",
                            std::string(name));
    if (index.empty())
        return std::nullopt;
    TableText text(index[0][1]);
    while (!text.AtEnd() && !SameText(text.Word(), "ON")) {
    }
    text.Name();
    const std::optional<std::string> columns = text.Parenthesised();
    if (!columns)
        return std::nullopt;
    return KeyColumns{index[0][0], ColumnList(*columns)};
}

std::optional<std::string> RefusalMessage(sqlite3* connection, sqlite3_stmt* statement) {
    const int code = sqlite3_extended_errcode(connection);
    for (const Refusal& refusal : kRefusals) {
        if (refusal.code != code)
            continue;
        Failure failure;
        failure.connection = connection;
        failure.statement = statement;
        failure.message = sqlite3_errmsg(connection);
        // A rule a trigger of the schema raises speaks for itself.
        if (failure.message.starts_with("ORA-"))
            return std::nullopt;
        ReadStatement(statement, failure);
        return refusal.words(failure);
    }
    return std::nullopt;
}

} // namespace korvu::db::sqlite
