#pragma once
// The readers of a workstation: further connections to its database file, on which the
// queries it opens outside a transaction are read. A reader of a WAL file reads one snapshot
// per query (the data committed when the query began) and never keeps anyone from writing, so
// a list left open between a user's actions holds nothing that a later write, of this
// workstation or another, must wait for or read first; the workstation's own connection keeps
// only what it writes and what it reads inside its transactions.
//
// A reader runs a query only when nothing in it needs the workstation's own connection: a
// statement that writes, takes a sequence value, or reads the connection's private tables, one
// that a reader cannot prepare, and one whose first row tried to write (a function that
// writes) are left to the workstation's connection. Every reader refuses writes.

#include "platform/db/drivers/sqlite/SessionContext.h"
#include "platform/db/drivers/sqlite/SqliteCursor.h"
#include "platform/db/drivers/sqlite/SqliteValues.h"
#include "platform/db/drivers/sqlite/StatementCache.h"
#include "platform/db/drivers/sqlite/dialect/SqliteTranslator.h"

#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace korvu::db {
class TParams;
}

namespace korvu::db::sqlite {

class SqliteReader;

class SqliteReaders {
public:
    /// Readers of the file `path` for a workstation whose connection has `context` (which
    /// must outlive them), each waiting up to `lockTimeout` seconds for a lock.
    SqliteReaders(std::string path, const SessionContext& context, double lockTimeout);
    ~SqliteReaders();
    SqliteReaders(const SqliteReaders&) = delete;
    SqliteReaders& operator=(const SqliteReaders&) = delete;

    /// Opens the query on a reader that reads no other query (so it sees what is committed
    /// now), opening one when none is free; null when the query must run on the workstation's
    /// connection. `readOnly`: a write it attempts fails with kRefusedWrite rather than
    /// sending it there. Throws EDatabaseError when a parameter has no value or reading the
    /// first row fails.
    std::unique_ptr<SqliteCursor> Open(const std::string& statement, const TParams& params,
                                       NumberReading numbers, bool readOnly);
    /// The schema changed: every reader forgets its translations.
    void ForgetSchema();
    /// Every cursor of a reader lets go of its snapshot (SqliteCursor::Suspend), so that the
    /// file's log can be copied into it and started again.
    void SuspendCursors();
    /// The workstation's connection is closing: every open cursor of a reader is abandoned.
    void AbandonCursors();
    /// How many readers are open now.
    std::size_t Count() const { return readers_.size(); }

private:
    /// At most this many readers: beyond it, a query is read on the workstation's connection.
    static constexpr std::size_t kMaxReaders = 8;
    SqliteReader* FreeReader();

    std::string path_;
    const SessionContext& context_;
    double lockTimeout_;
    std::vector<std::unique_ptr<SqliteReader>> readers_;
};

/// True when `connection` is a file in WAL mode that this process can change: its queries
/// can then be read by readers.
bool ReadersPossible(sqlite3* connection);

/// Binds `params` to the statement of `lease` by the translation's parameter names; throws
/// EDatabaseError naming a parameter without a value.
void BindParameters(sqlite3* connection, const StatementLease& lease, const TParams& params,
                    const std::string& text);

/// True for what a connection that may not write refuses: changing rows or the schema,
/// transactions, attaching, maintaining indexes, setting a pragma (`argument` is the pragma's
/// value, null when it is read).
bool IsWriteAction(int action, const char* argument);
/// True for a change of SQLite's own schema table that SQLite itself checks while it loads
/// the schema (no statement of ours writes it).
bool OfTheSchemaTable(int action, const char* table);
/// True for an action that changes the schema.
bool ChangesSchema(int action);

} // namespace korvu::db::sqlite
