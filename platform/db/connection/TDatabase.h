#pragma once
// A database component: a name that queries reach it by, a driver and its parameters, and one
// connection, either opened by itself from the parameters or adopted from another component
// through its handle (the plug-in works on the host's connection this way). Outside a
// transaction each statement commits on its own.

#include "platform/core/StringList.h"
#include "platform/db/connection/DatabaseHandle.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace korvu::db {

class TSession;
class TDataSet;

class TDatabase {
public:
    /// A database of `session` (the default session unless given).
    explicit TDatabase(TSession* session = nullptr);
    ~TDatabase();
    TDatabase(const TDatabase&) = delete;
    TDatabase& operator=(const TDatabase&) = delete;

    /// The name queries use; unique in the session, compared without regard to case.
    const std::string& DatabaseName() const { return databaseName_; }
    /// Registers the database under a new name; raises EDatabaseError when the name is taken
    /// or the database is connected.
    void SetDatabaseName(std::string name);
    /// The driver used when connecting by itself ("SQLITE").
    const std::string& DriverName() const { return driverName_; }
    void SetDriverName(std::string name);
    /// NAME=VALUE connection parameters; of duplicate names the first wins.
    TStringList& Params() { return params_; }
    const TStringList& Params() const { return params_; }
    /// Kept for form definitions; no login dialog is ever shown.
    bool LoginPrompt = false;
    TSession& Session() const;

    /// Runs after the database connected by itself (never after adopting a handle). If it
    /// fails, the connection is closed again and the failure reaches whoever opened it.
    std::function<void(TDatabase&)> AfterConnect;

    /// Connects by itself from DriverName and Params (nothing when already connected).
    void Open();
    /// Closes the datasets attached to it, then its own connection; an adopted handle is only
    /// let go, never closed.
    void Close();
    bool Connected() const { return handle_ != nullptr; }
    void SetConnected(bool connected) { connected ? Open() : Close(); }

    /// The handle of the open connection, to share (nullptr when not connected).
    TDatabaseHandle Handle() const { return handle_; }
    /// Adopts another database's open connection (closing this one's first); nullptr lets
    /// the adopted handle go. A handle of another session, or one no longer open, raises
    /// EDatabaseError.
    void SetHandle(TDatabaseHandle handle);
    /// True when the connection was adopted rather than opened here.
    bool HandleIsShared() const { return handle_ && !ownedHandle_; }

    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const;

    /// The datasets open on this database.
    int DataSetCount() const { return static_cast<int>(dataSets_.size()); }
    TDataSet* DataSets(int index) const { return dataSets_.at(static_cast<std::size_t>(index)); }
    void CloseDataSets();

    /// The open connection; raises EDatabaseError when not connected.
    driver::Connection& Connection() const;

    /// Called by datasets as they open and close.
    void RegisterDataSet(TDataSet* dataSet);
    void UnregisterDataSet(TDataSet* dataSet);

private:
    friend class TSession;
    void SessionGone();
    void LetGoOfHandle();
    [[noreturn]] void Error(const std::string& message) const;

    TSession* session_;
    std::string databaseName_;
    std::string driverName_ = "SQLITE";
    TStringList params_;
    std::unique_ptr<DatabaseHandle> ownedHandle_;
    TDatabaseHandle handle_ = nullptr;
    std::vector<TDataSet*> dataSets_;
};

} // namespace korvu::db
