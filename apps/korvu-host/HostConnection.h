#pragma once
// The host's own database connection, in the process's default session (which the module
// shares), and the session rows through which the host hands its connection parameters over.

#include "platform/db/connection/TDatabase.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace korvu::host {

/// One hand-off row: the parameter name (without the marker) and its value.
struct SessionParameter {
    std::string name;
    std::string value;
};

/// The company the host opens the module on, with what the user should be told about it.
struct StartingCompany {
    int company = 0;
    /// Empty when the company asked for is the one opened.
    std::string notice;
};

/// Start-up input the database refuses (an unknown user, a company that does not exist, a
/// user who may see no company); the message says what is wrong.
class StartUpRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class HostConnection {
public:
    /// Connects with `driver` to `serverName` as `userName` with `password` (empty: none).
    /// Throws EDatabaseError when the database cannot be opened, StartUpRefused when it does
    /// not hold this system's schema (before anything is written to it).
    HostConnection(const std::string& driver, const std::string& serverName,
                   const std::string& userName, const std::string& password);

    db::TDatabase& Database() { return database_; }

    /// Checks that `user` is a user of this database (a company granted, restrictions or an
    /// employee registered for it) and that `company` exists; returns `company` when the user
    /// may see it, otherwise the first company the user may see, with a notice saying so.
    /// Throws StartUpRefused for an unknown user, a missing company, or a user who may see
    /// no company.
    StartingCompany CheckUserAndCompany(const std::string& user, int company);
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
