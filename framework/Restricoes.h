#pragma once
// The current database user's restrictions on inserting, changing and deleting records, which
// the list and record screens read when they open.

namespace korvu {

struct TRestricoes {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

/// Reads the restrictions of the connected user (each true when its package function gives 1)
/// on a query of its own. Raises what the database raises.
TRestricoes LeRestricoes();

} // namespace korvu
