#pragma once
// Per-connection state of the embedded engine that SQL functions read.

#include <memory>
#include <string>

namespace korvu::db::sqlite {

/// What a connection knows of its session; owned by the connection, alive as long as it is.
struct SessionContext {
    /// The database user of the connection, as USER returns it (upper case).
    std::string userName;
    /// How long, in seconds, one step of a query may run (StepTime.h); 0: without bound.
    double statementTimeout = 0;
    /// What the connection hooks keep for the workstation (the server's package state: its
    /// current company, ...), made by the hooks of its first connection. The driver opens the
    /// workstation's readers with the same context, so their hooks find it here and every
    /// connection of the workstation sees one state.
    std::shared_ptr<std::shared_ptr<void>> hookState = std::make_shared<std::shared_ptr<void>>();
};

} // namespace korvu::db::sqlite
