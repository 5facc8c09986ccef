#pragma once
// The translations of one connection, kept by statement text, each with the prepared SQLite
// statements that are free for reuse: running a statement again costs a lookup by text, with
// no translation and no preparing.

#include "platform/db/driver/Cursor.h"
#include "platform/db/drivers/sqlite/dialect/SqliteTranslator.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace korvu::db::sqlite {

struct CachedStatement {
    SqliteStatement translated;
    std::vector<sqlite3_stmt*> idle;
    /// The result columns, once known without looking at a row (every kind declared or
    /// worked out by the translator); shared by the cursors of the statement.
    std::shared_ptr<const std::vector<driver::ColumnDescription>> columns;
    /// What the connection's authorizer saw while the statement was first prepared (its
    /// triggers included): whether it writes the shared file (anything but the connection's
    /// private tables) and whether it reads the private tables.
    bool accessKnown = false;
    bool writesFile = false;
    bool readsPrivate = false;
};

/// What an authorizer notes while a statement is prepared (see CachedStatement).
struct AccessSeen {
    bool writesFile = false;
    bool readsPrivate = false;
};

struct CacheEntry {
    std::vector<CachedStatement> statements;
    bool isBlock = false;
    ~CacheEntry();
};

/// A prepared statement borrowed from the cache; handed back (reset) when the lease ends.
class StatementLease {
public:
    StatementLease() = default;
    StatementLease(std::shared_ptr<CacheEntry> entry, std::size_t index, sqlite3_stmt* handle)
        : entry_(std::move(entry)), index_(index), handle_(handle) {}
    StatementLease(StatementLease&& other) noexcept { *this = std::move(other); }
    StatementLease& operator=(StatementLease&& other) noexcept;
    ~StatementLease() { Release(); }

    sqlite3_stmt* Handle() const { return handle_; }
    const SqliteStatement& Translated() const { return entry_->statements[index_].translated; }
    CachedStatement& Cached() const { return entry_->statements[index_]; }
    explicit operator bool() const { return handle_ != nullptr; }
    /// Resets the statement and gives it back for reuse.
    void Release();

private:
    std::shared_ptr<CacheEntry> entry_;
    std::size_t index_ = 0;
    sqlite3_stmt* handle_ = nullptr;
};

class StatementCache {
public:
    explicit StatementCache(sqlite3* connection) : connection_(connection) {}
    ~StatementCache() = default;

    /// The translation of `text`, translating it the first time with what `catalog` knows of
    /// the tables. Throws EDatabaseError.
    std::shared_ptr<CacheEntry> Find(const std::string& text, Catalog& catalog);
    /// A prepared statement for statement `index` of an entry. Throws EDatabaseError carrying
    /// `text` (the statement as the caller wrote it) when SQLite refuses it.
    StatementLease Borrow(const std::shared_ptr<CacheEntry>& entry, std::size_t index,
                          const std::string& text);
    /// Borrow, keeping in the statement what `seen` (which the connection's authorizer fills)
    /// noted when it was first prepared.
    StatementLease Borrow(const std::shared_ptr<CacheEntry>& entry, std::size_t index,
                          const std::string& text, AccessSeen& seen);
    /// Forgets every translation (statements still borrowed finish normally).
    void Clear() { entries_.clear(); }

private:
    static constexpr std::size_t kMaxEntries = 512;
    sqlite3* connection_;
    std::unordered_map<std::string, std::shared_ptr<CacheEntry>> entries_;
};

} // namespace korvu::db::sqlite
