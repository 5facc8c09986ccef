#pragma once
// A live connection as databases share it. The database that opened it owns it; others
// (the plug-in adopting the host's connection) hold the same handle without owning it. The
// handle is what Handle() hands out: an opaque pointer that may cross a C boundary.

#include "platform/db/driver/Connection.h"

#include <memory>
#include <vector>

namespace korvu::db {

class TSession;
class TDatabase;

class DatabaseHandle {
public:
    DatabaseHandle(TSession& session, std::unique_ptr<driver::Connection> connection);
    ~DatabaseHandle();
    DatabaseHandle(const DatabaseHandle&) = delete;
    DatabaseHandle& operator=(const DatabaseHandle&) = delete;

    driver::Connection& Connection() const { return *connection_; }
    /// The session of the database that opened the connection.
    TSession& Session() const { return session_; }

    /// True when `handle` is a live handle (not one already closed, nor a stray pointer).
    static bool IsLive(const DatabaseHandle* handle);

private:
    friend class TDatabase;
    TSession& session_;
    std::unique_ptr<driver::Connection> connection_;
    /// Databases that adopted the handle; told to let go before it closes.
    std::vector<TDatabase*> adopters_;
};

/// The opaque handle of an open database.
using TDatabaseHandle = DatabaseHandle*;

} // namespace korvu::db
