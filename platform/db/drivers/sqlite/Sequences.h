#pragma once
// Sequences of the embedded database: korvu_nextval('SCHEMA.NAME') hands out the next number
// of a row of KORVU_SEQUENCE and korvu_currval('SCHEMA.NAME') repeats the last number this
// connection took. A number once handed out is never handed out again: when the statement or
// transaction that took it is undone, the connection writes the numbers it took back into
// KORVU_SEQUENCE before anyone else can take them.

#include <cstdint>
#include <map>
#include <string>

struct sqlite3;

namespace korvu::db::sqlite {

class Sequences {
public:
    /// Registers korvu_nextval and korvu_currval on `connection`, bound to this object (which
    /// must live as long as the connection).
    explicit Sequences(sqlite3* connection);

    /// Takes the next number of a sequence; throws EDatabaseError "sequence X does not exist".
    std::int64_t Next(const std::string& name);
    /// The last number this connection took of a sequence; throws EDatabaseError when none.
    std::int64_t Current(const std::string& name) const;

    /// True when numbers were taken that a rollback could hand out again.
    bool HasUnsecured() const { return !unsecured_.empty(); }
    /// Writes every number taken since the last durable commit back into KORVU_SEQUENCE (never
    /// lowering a sequence).
    void Restore();
    /// Forgets the numbers taken: their writes are committed.
    void Secured() { unsecured_.clear(); }

private:
    sqlite3* connection_;
    std::map<std::string, std::int64_t> current_;
    std::map<std::string, std::int64_t> unsecured_;
};

} // namespace korvu::db::sqlite
