/*
 * Turns one Oracle-style schema definition into scripts for SQLite or PostgreSQL. SchemaScripts
 * merges the shared definition files with the chosen engine's own files and sends only the former
 * through TranslateDefinition. That splits the text into statements, and WriteStatement picks a
 * translator by the leading words. TableWriter does the heaviest work, since lengths, identities
 * and case-insensitive keys are expressed differently on each engine. EngineNames rewrites
 * schema-qualified names and also serves the function contracts. A statement or column type that
 * is not recognised raises EDatabaseError instead of reaching the engine.
 */
#include "server/detail/SchemaDefinition.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"
#include "server/detail/EmbeddedSql.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <regex>
#include <set>

namespace korvu::server::detail {
namespace {

// EngineNames rewrites a dotted name only when it starts with one of these words, so an alias such
// as m.CODIGO is left alone. A new schema has to be added here before its names are translated.
constexpr std::array<std::string_view, 6> kSchemas = {"korvu",    "korvu_fis", "korvu_ger",
                                                      "korvu_rh", "korvu_man", "korvu_mat"};

// Being noreturn, it can stand as the last statement of a function that must return a value.
[[noreturn]] void Refuse(const std::string& what, std::string_view statement) {
    throw EDatabaseError("Definição do esquema: " + what + " em \"" + std::string(statement) +
                         "\"");
}

// Oracle identifiers may hold $ and #. The cast matters because isalnum is undefined for negative
// char values, which the bytes of accented letters can be.
bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#';
}

std::string Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return std::string(text.substr(begin, end - begin));
}

// Runs of white space made one space, so that clauses can be matched word by word.
std::string OneLine(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const bool space = std::isspace(static_cast<unsigned char>(c));
        // A space is also dropped while the output is still empty, so leading white space never
        // gets in; the final Trim removes the single one that may be left at the end.
        if (space && (out.empty() || out.back() == ' '))
            continue;
        out += space ? ' ' : c;
    }
    return Trim(out);
}

// The non-empty parts of `text` between the separators that stand outside quotes and
// parentheses, each trimmed, `--` comments left out.
std::vector<std::string> SplitOutside(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::string current;
    const auto close = [&] {
        if (!Trim(current).empty())
            parts.push_back(Trim(current));
        current.clear();
    };
    // Commas inside parentheses do not split: "A NUMBER(10,2), B DATE" gives two parts. A doubled
    // quote inside a literal flips the flag twice and so leaves it as it was.
    int depth = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!quoted && text.substr(i, 2) == "--") {
            // Moves to the line break, which the loop then steps over, or to the end of the text
            // when the comment is on the last line. The '\n' added in its place keeps the words on
            // either side apart.
            i = std::min(text.find('\n', i), text.size());
            current += '\n';
            continue;
        }
        if (c == '\'')
            quoted = !quoted;
        if (!quoted)
            depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        if (!quoted && depth == 0 && c == separator)
            close();
        else
            current += c;
    }
    close();
    return parts;
}

// The statements of a script, each without its ';'.
std::vector<std::string> Statements(std::string_view script) {
    return SplitOutside(script, ';');
}

// The items of a list separated by commas.
std::vector<std::string> SplitTopLevel(std::string_view list) {
    return SplitOutside(list, ',');
}

bool IsSchema(std::string_view word) {
    for (const std::string_view schema : kSchemas)
        if (UpperCase(std::string(word)) == UpperCase(std::string(schema)))
            return true;
    return false;
}

// The unqualified name of a table: what follows its schema.
std::string BareName(std::string_view name) {
    const auto dot = name.rfind('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(dot + 1));
}

// "(a, b)" as {"a", "b"}, each trimmed.
std::vector<std::string> ColumnList(std::string_view text, std::string_view statement) {
    // The first '(' and the last ')' are taken, so an item that has parentheses of its own stays
    // whole.
    const auto open = text.find('(');
    const auto close = text.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open)
        Refuse("lista de colunas esperada", statement);
    return SplitTopLevel(text.substr(open + 1, close - open - 1));
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& part : parts)
        out += (out.empty() ? "" : ", ") + part;
    return out;
}

// The column types of the definition and what PostgreSQL calls them.
std::string PostgresType(const std::string& type, std::string_view statement) {
    // The optional group keeps precision and scale with their parentheses: NUMBER(10,2) becomes
    // NUMERIC(10,2) and a plain NUMBER becomes NUMERIC. An Oracle DATE carries a time to the
    // second, hence TIMESTAMP(0).
    static const std::regex number(R"(NUMBER(\(\s*\d+\s*(,\s*\d+\s*)?\))?)", std::regex::icase);
    static const std::regex varchar(R"(VARCHAR2\((\d+)\))", std::regex::icase);
    std::smatch match;
    if (std::regex_match(type, match, number))
        return "NUMERIC" + match[1].str();
    if (std::regex_match(type, match, varchar))
        return "VARCHAR(" + match[1].str() + ")";
    if (UpperCase(type) == "DATE")
        return "TIMESTAMP(0)";
    if (UpperCase(type) == "BLOB")
        return "BYTEA";
    Refuse("tipo " + type + " desconhecido", statement);
}

// One CREATE TABLE, for one engine.
class TableWriter {
public:
    // The statement is kept as a view, so the caller's string must outlive the writer.
    TableWriter(std::string_view statement, Engine engine)
        : statement_(statement), engine_(engine) {}

    // Columns and constraints are translated in the order written, while length checks and
    // replacement indexes are collected on the side and added at the end. It is meant for one call
    // per object, because those lists are never cleared.
    std::string Write() {
        static const std::regex head(R"(^CREATE\s+TABLE\s+([\w.$#]+)\s*\()", std::regex::icase);
        std::smatch match;
        const std::string text(statement_);
        // The statement must end at the closing parenthesis, so table options after it are refused
        // rather than dropped.
        if (!std::regex_search(text, match, head) || text.back() != ')')
            Refuse("tabela mal formada", statement_);
        name_ = match[1].str();
        const std::string body = text.substr(match.length(0), text.size() - match.length(0) - 1);
        std::vector<std::string> items;
        // Order matters: Column records the case-insensitive columns that Constraint looks up, so
        // a key has to come after the columns it names. An empty result means the key was moved to
        // an index of its own.
        for (const std::string& item : SplitTopLevel(body))
            if (auto written = Item(OneLine(item)); !written.empty())
                items.push_back(written);
        // SQLite accepts table constraints only after the last column, so the checks cannot be
        // written next to the columns they guard.
        for (const std::string& check : lengthChecks_)
            items.push_back(check);
        std::string out = "CREATE TABLE " + EngineNames(name_, engine_) + " (\n";
        for (std::size_t i = 0; i < items.size(); ++i)
            out += "    " + items[i] + (i + 1 < items.size() ? ",\n" : "\n");
        out += ");\n";
        // The indexes refer to the table and therefore follow its CREATE TABLE.
        for (const std::string& index : caseFreeKeys_)
            out += index;
        return out;
    }

private:
    bool IsConstraint(const std::string& item) const {
        // The word boundary keeps a column called UNIQUE_ID or CHECKED from being taken for a
        // constraint.
        static const std::regex constraint(R"(^(CONSTRAINT|PRIMARY\s+KEY|UNIQUE|FOREIGN|CHECK)\b)",
                                           std::regex::icase);
        return std::regex_search(item, constraint);
    }

    std::string Item(const std::string& item) {
        return IsConstraint(item) ? Constraint(item) : Column(item);
    }

    std::string Column(const std::string& item) {
        // Splits an item into name, type with its optional parentheses, and the rest. "NOME
        // VARCHAR2(40) COLLATE BINARY_CI NOT NULL" gives NOME, VARCHAR2(40) and "COLLATE BINARY_CI
        // NOT NULL".
        static const std::regex column(R"(^([\w$#]+)\s+(\w+(\s*\([^)]*\))?)\s*(.*)$)",
                                       std::regex::icase);
        std::smatch match;
        if (!std::regex_match(item, match, column))
            Refuse("coluna mal formada", item);
        const std::string name = match[1].str();
        const std::string type = match[2].str();
        std::string rest = match[4].str();
        // Identity columns leave here because both their type and their clauses are replaced as a
        // whole.
        if (std::regex_search(rest, std::regex(R"(\bIDENTITY\b)", std::regex::icase)))
            return Identity(name, type, rest);
        static const std::regex caseFree(R"(^COLLATE\s+BINARY_CI\b\s*)", std::regex::icase);
        const bool ignoresCase = std::regex_search(rest, caseFree);
        // Neither engine gets the Oracle collation: SQLite receives COLLATE NOCASE on the column,
        // PostgreSQL receives upper() in the unique indexes that replace its keys.
        if (ignoresCase)
            rest = std::regex_replace(rest, caseFree, "");
        if (engine_ == Engine::Sqlite)
            return SqliteColumn(name, type, rest, ignoresCase);
        // Must come before CaseFreeIndex is called below, which wraps only the columns found in
        // this set.
        if (ignoresCase)
            caseFreeColumns_.insert(UpperCase(name));
        static const std::regex ownKey(R"(\s*\bPRIMARY\s+KEY\b)", std::regex::icase);
        // A PostgreSQL primary key cannot be built on an expression, so the clause is taken off
        // the column and a unique index on upper(column) takes its place. For korvu_mat.material
        // it is named PK_MATERIAL.
        if (ignoresCase && std::regex_search(rest, ownKey)) {
            rest = std::regex_replace(rest, ownKey, "");
            caseFreeKeys_.push_back(CaseFreeIndex("PK_" + UpperCase(BareName(name_)), {name}));
        }
        return Trim(name + " " + PostgresType(type, statement_) + " " + rest);
    }

    std::string SqliteColumn(const std::string& name, const std::string& type,
                             const std::string& rest, bool ignoresCase) {
        static const std::regex varchar(R"(VARCHAR2\((\d+)\))", std::regex::icase);
        std::smatch match;
        // SQLite does not enforce the length in a type, so a check does: NOME VARCHAR2(40) in
        // korvu_mat.material yields CONSTRAINT CK_LEN_MATERIAL_NOME CHECK (length(NOME) <= 40).
        // NULL passes, since its length is NULL.
        if (std::regex_match(type, match, varchar))
            lengthChecks_.push_back("CONSTRAINT CK_LEN_" + UpperCase(BareName(name_)) + "_" +
                                    UpperCase(name) + " CHECK (length(" + name +
                                    ") <= " + match[1].str() + ")");
        else
            PostgresType(type, statement_); // refuses a type the definition does not know
        // The Oracle type name is kept as written. SQLite derives the affinity from it: VARCHAR2
        // contains CHAR and gets TEXT, while NUMBER and DATE get NUMERIC.
        std::string written = name + " " + type;
        if (ignoresCase) {
            static const std::regex notNull(R"(^NOT\s+NULL\b\s*)", std::regex::icase);
            // The collation goes between NOT NULL and what follows it: "NOT NULL PRIMARY KEY"
            // becomes "NOT NULL COLLATE NOCASE PRIMARY KEY".
            if (std::regex_search(rest, notNull))
                return Trim(written + " NOT NULL COLLATE NOCASE " +
                            std::regex_replace(rest, notNull, ""));
            return Trim(written + " COLLATE NOCASE " + rest);
        }
        return Trim(written + " " + rest);
    }

    std::string Identity(const std::string& name, const std::string& type,
                         const std::string& rest) const {
        // Only this exact form is accepted, and NUMBER(10) is refused too. SQLite allows
        // AUTOINCREMENT only on a column declared INTEGER PRIMARY KEY, so no other type or clause
        // could be carried over.
        if (UpperCase(type) != "NUMBER" ||
            UpperCase(OneLine(rest)) != "GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")
            Refuse("identidade fora da forma NUMBER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY",
                   statement_);
        return engine_ == Engine::Sqlite ? name + " INTEGER PRIMARY KEY AUTOINCREMENT"
                                         : name + " BIGINT GENERATED BY DEFAULT AS IDENTITY "
                                                  "PRIMARY KEY";
    }

    std::string Constraint(const std::string& item) {
        static const std::regex key(R"(^CONSTRAINT\s+(\w+)\s+(PRIMARY\s+KEY|UNIQUE)\s*(\(.*\))$)",
                                    std::regex::icase);
        std::smatch match;
        // SQLite needs no special case, because its keys follow the NOCASE collation of their
        // columns. Foreign keys and checks match no key pattern and only have their names
        // rewritten.
        if (engine_ == Engine::Postgres && std::regex_match(item, match, key)) {
            std::vector<std::string> columns = ColumnList(match[3].str(), statement_);
            bool ignoresCase = false;
            for (const auto& column : columns)
                ignoresCase = ignoresCase || caseFreeColumns_.count(UpperCase(column)) > 0;
            // One case-insensitive column is enough to turn the whole key into an index, which
            // takes over the constraint's name.
            if (ignoresCase) {
                caseFreeKeys_.push_back(CaseFreeIndex(match[1].str(), columns));
                return "";
            }
        }
        return EngineNames(item, engine_);
    }

    // A PostgreSQL unique index standing for a key that holds a column without case.
    std::string CaseFreeIndex(const std::string& name, std::vector<std::string> columns) const {
        // The list is the function's own copy. With only CODIGO marked, (EMPRESA, CODIGO) becomes
        // (EMPRESA, upper(CODIGO)).
        for (auto& column : columns)
            if (caseFreeColumns_.count(UpperCase(column)))
                column = "upper(" + column + ")";
        // The index name has no schema because PostgreSQL creates an index in the schema of its
        // table and rejects a qualified name.
        return "CREATE UNIQUE INDEX " + name + " ON " + EngineNames(name_, engine_) + " (" +
               Joined(columns) + ");\n";
    }

    std::string_view statement_;
    Engine engine_;
    std::string name_;
    std::vector<std::string> lengthChecks_;
    std::set<std::string> caseFreeColumns_;
    std::vector<std::string> caseFreeKeys_;
};

std::string Index(const std::string& statement, Engine engine) {
    // UPPER(NOME) becomes NOME COLLATE NOCASE on SQLite, so the index can serve comparisons made
    // under that collation; on PostgreSQL it stays an expression index on upper(NOME).
    static const std::regex upper(R"(\bUPPER\s*\(\s*([\w$#]+)\s*\))", std::regex::icase);
    const std::string written = EngineNames(statement, engine);
    return std::regex_replace(written, upper,
                              engine == Engine::Sqlite ? "$1 COLLATE NOCASE" : "upper($1)") +
           ";\n";
}

std::string Sequence(const std::string& statement, Engine engine) {
    static const std::regex sequence(R"(^CREATE\s+SEQUENCE\s+([\w.$#]+)$)", std::regex::icase);
    std::smatch match;
    const std::string line = OneLine(statement);
    // The pattern ends right after the name, so START WITH, INCREMENT BY or any other option is
    // refused instead of being lost.
    if (!std::regex_match(line, match, sequence))
        Refuse("sequência com opções que a definição não conhece", statement);
    if (engine == Engine::Postgres)
        return "CREATE SEQUENCE " + match[1].str() + ";\n";
    // SQLite has no sequences, so each is a row, and KORVU_SEQUENCE must exist before this
    // statement runs. The stored name keeps its dot: korvu_mat.seq_material is entered as
    // KORVU_MAT.SEQ_MATERIAL, starting from 0.
    return "INSERT INTO KORVU_SEQUENCE (SEQUENCE_NAME, LAST_NUMBER, INCREMENT_BY) VALUES ('" +
           UpperCase(match[1].str()) + "', 0, 1);\n";
}

std::string WriteStatement(const std::string& statement, Engine engine) {
    // The first 40 characters are enough to recognise the longest prefix, "CREATE UNIQUE INDEX ",
    // with room for extra white space, and spare upper-casing a long statement.
    const std::string words = UpperCase(OneLine(statement.substr(0, 40)));
    if (words.starts_with("CREATE TABLE "))
        return TableWriter(statement, engine).Write();
    if (words.starts_with("CREATE SEQUENCE "))
        return Sequence(statement, engine);
    if (words.starts_with("CREATE INDEX ") || words.starts_with("CREATE UNIQUE INDEX "))
        return Index(statement, engine);
    // Views and inserts change only in their schema names, so the rest of their text has to be
    // valid on both engines.
    if (words.starts_with("CREATE VIEW ") || words.starts_with("INSERT INTO "))
        return EngineNames(statement, engine) + ";\n";
    Refuse("comando que a definição não conhece", statement);
}

} // namespace

// Copies the text word by word and rewrites only names that begin with a known schema; letter case
// is kept. korvu_mat.material becomes korvu_mat__material on SQLite and stays as it is on
// PostgreSQL.
std::string EngineNames(std::string_view sql, Engine engine) {
    std::string out;
    std::size_t i = 0;
    while (i < sql.size()) {
        // Literals are copied untouched, so a schema name inside a string survives. A doubled
        // quote reads as two literals side by side, with the same result, and an unclosed one runs
        // to the end of the text.
        if (sql[i] == '\'') {
            const auto end = sql.find('\'', i + 1);
            const auto stop = end == std::string_view::npos ? sql.size() : end + 1;
            out += sql.substr(i, stop - i);
            i = stop;
            continue;
        }
        if (!IsWordChar(sql[i]) || (i > 0 && IsWordChar(sql[i - 1]))) {
            out += sql[i++];
            continue;
        }
        std::size_t end = i;
        while (end < sql.size() && IsWordChar(sql[end]))
            ++end;
        const std::string_view word = sql.substr(i, end - i);
        // The word is the longest run of name characters, so korvu is not found inside korvu_fis.
        // Without a dot right after it, a schema word is ordinary text.
        if (!IsSchema(word) || end >= sql.size() || sql[end] != '.') {
            out += word;
            i = end;
            continue;
        }
        // schema.name or schema.package.function
        std::vector<std::string_view> parts{word};
        // Gathers every dotted part, since the separator depends on how far a part is from the
        // schema.
        while (end < sql.size() && sql[end] == '.') {
            std::size_t next = end + 1;
            while (next < sql.size() && IsWordChar(sql[next]))
                ++next;
            parts.push_back(sql.substr(end + 1, next - end - 1));
            end = next;
        }
        out += parts[0];
        // PostgreSQL has real schemas, so the first dot stays, but it has no packages, so later
        // dots become "__". SQLite gets "__" throughout.
        for (std::size_t k = 1; k < parts.size(); ++k)
            out += std::string(engine == Engine::Postgres && k == 1 ? "." : "__") +
                   std::string(parts[k]);
        i = end;
    }
    return out;
}

std::string TranslateDefinition(std::string_view definition, Engine engine) {
    std::string out;
    for (const std::string& statement : Statements(definition))
        out += WriteStatement(statement, engine);
    return out;
}

// Each result owns its text, whether translated or copied, and the vector's order is the order the
// scripts are meant to run in.
std::vector<SchemaScript> SchemaScripts(Engine engine) {
    struct File {
        std::string_view name; // without its folder
        EmbeddedSqlFile file;
        bool definition;
    };
    std::vector<File> files;
    const std::string_view folder = engine == Engine::Sqlite ? "sqlite/" : "postgres/";
    // The folder is cut from the sort name, so numbering runs across both folders:
    // definition/01_a.sql, sqlite/02_b.sql, definition/03_c.sql.
    for (const std::string_view from : {std::string_view("definition/"), folder})
        for (const auto& file : EmbeddedSqlFolder(from))
            files.push_back({file.name.substr(from.size()), file, from == "definition/"});
    // Stability decides ties: with equal names the definition file goes first, because its folder
    // was added first.
    std::stable_sort(files.begin(), files.end(),
                     [](const File& a, const File& b) { return a.name < b.name; });
    std::vector<SchemaScript> scripts;
    // Files from the engine's own folder are passed on word for word, so they must already use
    // that engine's syntax and names.
    for (const File& file : files)
        scripts.push_back({std::string(file.file.name),
                           file.definition ? TranslateDefinition(file.file.text, engine)
                                           : std::string(file.file.text)});
    return scripts;
}

} // namespace korvu::server::detail
