/*
 * Keeps the list of databases that belong to a session and finds them by name. Databases register
 * in their constructor and unregister in their destructor; the session holds plain pointers and
 * owns none of them. Whichever side is destroyed first tells the other, so neither keeps a
 * dangling pointer.
 */
#include "platform/db/connection/TSession.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"
#include "platform/db/connection/TDatabase.h"

#include <algorithm>

namespace korvu::db {

TSession::TSession(std::string sessionName) : sessionName_(std::move(sessionName)) {}

TSession::~TSession() {
    for (TDatabase* database : std::vector<TDatabase*>(databases_))
        database->SessionGone();
}

TDatabase* TSession::FindDatabase(std::string_view name) const {
    // Unnamed databases are skipped, so searching for an empty name finds nothing.
    for (TDatabase* database : databases_)
        if (!database->DatabaseName().empty() && SameText(database->DatabaseName(), name))
            return database;
    return nullptr;
}

TDatabase& TSession::OpenDatabase(std::string_view name) {
    TDatabase* database = FindDatabase(name);
    if (!database)
        throw EDatabaseError("Database '" + std::string(name) + "' not found in session '" +
                             sessionName_ + "'");
    // A database that adopted a handle counts as connected, so its shared connection is used and
    // its own parameters are not.
    if (!database->Connected())
        database->Open();
    return *database;
}

void TSession::Register(TDatabase* database) {
    if (std::find(databases_.begin(), databases_.end(), database) == databases_.end())
        databases_.push_back(database);
}

void TSession::Unregister(TDatabase* database) {
    databases_.erase(std::remove(databases_.begin(), databases_.end(), database), databases_.end());
}

TSession& Session() {
    // Built on the first call, which in C++ is thread-safe, so it is ready for databases
    // constructed during static initialization.
    static TSession session("Default");
    return session;
}

} // namespace korvu::db
