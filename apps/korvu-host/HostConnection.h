#pragma once
// The host's own database connection, in the process's default session (which the module
// shares), and the session rows through which the host hands its connection parameters over.

#include "platform/db/connection/TDatabase.h"

#include <string>
#include <vector>

namespace korvu::host {

/// One hand-off row: the parameter name (without the marker) and its value.
struct SessionParameter {
    std::string name;
    std::string value;
};

class HostConnection {
public:
    /// Connects with `driver` to `serverName` as `userName` with `password` (empty: none).
    /// Throws EDatabaseError when the database cannot be opened.
    HostConnection(const std::string& driver, const std::string& serverName,
                   const std::string& userName, const std::string& password);

    db::TDatabase& Database() { return database_; }

    /// Writes the parameters as session rows named "*BDE*" + name, numbered in order.
    void WriteSessionRows(const std::vector<SessionParameter>& parameters);
    /// Makes `company` the current company of the session.
    void SetCompany(int company);
    /// Removes the hand-off rows still in the session; returns how many there were.
    int RemoveLeftoverSessionRows();

private:
    db::TDatabase database_;
};

} // namespace korvu::host
