#pragma once
// A session: the databases of one part of the program, found by name without regard to case.
// Each process has one default session, shared by everything that links the engine (the host
// and the plug-in alike), so a handle the host opened belongs to the plug-in's session too.

#include <string>
#include <string_view>
#include <vector>

namespace korvu::db {

class TDatabase;

class TSession {
public:
    explicit TSession(std::string sessionName);
    ~TSession();
    TSession(const TSession&) = delete;
    TSession& operator=(const TSession&) = delete;

    const std::string& SessionName() const { return sessionName_; }

    /// The database registered under `name` (any case), or nullptr.
    TDatabase* FindDatabase(std::string_view name) const;
    /// The database registered under `name`, connected (connecting it by itself when it is
    /// not); raises EDatabaseError when there is none.
    TDatabase& OpenDatabase(std::string_view name);

    int DatabaseCount() const { return static_cast<int>(databases_.size()); }
    TDatabase* Databases(int index) const { return databases_.at(static_cast<std::size_t>(index)); }

private:
    friend class TDatabase;
    void Register(TDatabase* database);
    void Unregister(TDatabase* database);

    std::string sessionName_;
    std::vector<TDatabase*> databases_;
};

/// The process's default session ("Default").
TSession& Session();

} // namespace korvu::db
