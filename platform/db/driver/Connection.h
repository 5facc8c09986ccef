#pragma once
// A connection to one database through one driver: runs statements as the screens write them
// (the driver translates what its engine does not speak), with transactions. Outside a
// transaction each statement commits on its own.

#include "platform/core/Exceptions.h"
#include "platform/db/driver/Cursor.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace korvu::db {
class TParams;
}

namespace korvu::db::driver {

/// A unit of work that is undone unless Release() is called before it goes away: the changes
/// of an apply of cached updates or of a block, never half-written.
class AtomicScope {
public:
    virtual ~AtomicScope() = default;
    /// Keeps the work (it becomes part of the open transaction, or commits when none is open).
    virtual void Release() = 0;
};

class Connection {
public:
    virtual ~Connection() = default;

    /// Runs a query and returns its rows; parameters are taken from `params` by name.
    virtual std::unique_ptr<Cursor> OpenCursor(const std::string& statement,
                                               const TParams& params) = 0;
    /// Like OpenCursor, for rows that are printed rather than read into fields: a number the
    /// database holds as an integer comes back as an integer, exact at any size, even in a
    /// column whose fields read floats. A driver whose numbers read the same either way keeps
    /// this default.
    virtual std::unique_ptr<Cursor> OpenCursorAsHeld(const std::string& statement,
                                                     const TParams& params) {
        return OpenCursor(statement, params);
    }
    /// The database's message for a write refused inside a read-only query.
    static constexpr const char* kRefusedWrite =
        "ORA-14551: cannot perform a DML operation inside a query";
    /// The database's message for a statement stopped at the connection's STATEMENT TIMEOUT
    /// (driver::StatementTimeoutSeconds).
    static constexpr const char* kTimedOut =
        "ORA-01013: user requested cancel of current operation (the statement ran longer than "
        "the STATEMENT TIMEOUT allows)";
    /// Runs a query that may only read: exactly one statement that returns rows and writes
    /// nothing while its rows are read, not even through what it calls (a function that
    /// writes, a sequence value). Any other text, or a write attempted while a row is read,
    /// raises EDatabaseError with the database's message (kRefusedWrite for a write) and
    /// nothing is written. A driver that cannot promise this refuses every statement.
    virtual std::unique_ptr<Cursor> OpenReadOnlyCursor(const std::string& /*statement*/,
                                                       const TParams& /*params*/) {
        throw EDatabaseError("The " + DriverName() + " driver cannot run a query as read-only");
    }
    /// Runs a statement (or an anonymous block) and returns the number of rows it changed.
    virtual std::int64_t Execute(const std::string& statement, const TParams& params) = 0;
    /// Checks that a statement can run (syntax, names) without running it.
    virtual void Prepare(const std::string& statement) = 0;
    /// True when the statement returns rows (a query).
    virtual bool ReturnsRows(const std::string& statement) = 0;

    virtual void StartTransaction() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    virtual bool InTransaction() const = 0;
    /// Starts work that is undone as a whole unless released.
    virtual std::unique_ptr<AtomicScope> BeginAtomic() = 0;

    /// What prepares a session of the connection (the session's company, ...), set by whoever
    /// prepared the first one: a driver whose connection can lose its session (a server that
    /// restarted) runs it on the new session it connects, before the statement that found the
    /// old one lost. A failure of it reaches that statement.
    std::function<void(Connection&)> SessionSetUp;

    /// The database user of the connection.
    virtual std::string UserName() const = 0;
    /// The driver's name ("SQLITE").
    virtual std::string DriverName() const = 0;
};

} // namespace korvu::db::driver
