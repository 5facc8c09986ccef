#pragma once
// Per-connection state of the embedded engine that SQL functions read.

#include <string>

namespace korvu::db::sqlite {

/// What a connection knows of its session; owned by the connection, alive as long as it is.
struct SessionContext {
    /// The database user of the connection, as USER returns it (upper case).
    std::string userName;
};

} // namespace korvu::db::sqlite
