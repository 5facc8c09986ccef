#pragma once
// What the driver runs for a statement written in the screens' dialect: one SQLite statement
// (or several, for an anonymous block), with its parameters by position and, for a query, the
// kind of each result column when it is known.

#include "platform/db/param/TFieldType.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace korvu::db::sqlite {

struct TranslatedColumn {
    std::string name;
    TFieldType type = ftUnknown;
};

struct TranslatedStatement {
    /// SQLite text; parameters written ?1 .. ?N.
    std::string sql;
    /// parameters[k-1] is the upper-case name bound to ?k.
    std::vector<std::string> parameters;
    bool returnsRows = false;
    /// INSERT, UPDATE, DELETE, or it takes a sequence value: it must start as a writer.
    bool writes = false;
    /// For queries, every result column when known, else empty.
    std::vector<TranslatedColumn> columns;
};

struct TranslatedText {
    std::vector<TranslatedStatement> statements;
    /// An anonymous block: every statement runs, in order, as one unit.
    bool isBlock = false;
};

/// Translates statements for one connection (it reads the connection's tables to know the
/// kinds of columns).
class Translator {
public:
    explicit Translator(sqlite3* connection);
    ~Translator();
    Translator(const Translator&) = delete;
    Translator& operator=(const Translator&) = delete;

    /// Throws EDatabaseError (carrying the statement) when the text cannot be translated.
    TranslatedText Translate(std::string_view statement);
    /// Forgets what it knows of the tables (after the schema changed).
    void Invalidate();

private:
    struct State;
    std::unique_ptr<State> state_;
};

/// Registers the dialect's built-in functions on a new connection.
void RegisterDialectFunctions(sqlite3* connection, const struct SessionContext* context);

} // namespace korvu::db::sqlite
