#include "platform/db/drivers/sqlite/StatementCache.h"

#include "platform/db/drivers/sqlite/SqliteConnection.h"

#include "platform/core/Exceptions.h"
#include "platform/db/sql/SecretMask.h"

#include <sqlite3.h>

namespace korvu::db::sqlite {

CacheEntry::~CacheEntry() {
    for (auto& statement : statements)
        for (sqlite3_stmt* handle : statement.idle)
            sqlite3_finalize(handle);
}

StatementLease& StatementLease::operator=(StatementLease&& other) noexcept {
    if (this != &other) {
        Release();
        entry_ = std::move(other.entry_);
        index_ = other.index_;
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

void StatementLease::Release() {
    if (!handle_)
        return;
    sqlite3_reset(handle_);
    sqlite3_clear_bindings(handle_);
    auto& idle = entry_->statements[index_].idle;
    if (idle.size() < 2)
        idle.push_back(handle_);
    else
        sqlite3_finalize(handle_);
    handle_ = nullptr;
    entry_.reset();
}

std::shared_ptr<CacheEntry> StatementCache::Find(const std::string& text, Catalog& catalog) {
    if (auto found = entries_.find(text); found != entries_.end())
        return found->second;
    Translation translated = TranslateOracleToSqlite(text, catalog);
    auto entry = std::make_shared<CacheEntry>();
    entry->isBlock = translated.isBlock;
    for (auto& statement : translated.statements)
        entry->statements.push_back(
            CachedStatement{std::move(statement), {}, {}, false, false, false});
    if (entries_.size() >= kMaxEntries)
        entries_.clear();
    entries_.emplace(text, entry);
    return entry;
}

StatementLease StatementCache::Borrow(const std::shared_ptr<CacheEntry>& entry, std::size_t index,
                                      const std::string& text) {
    auto& idle = entry->statements[index].idle;
    if (!idle.empty()) {
        sqlite3_stmt* handle = idle.back();
        idle.pop_back();
        return StatementLease(entry, index, handle);
    }
    const std::string& sql = entry->statements[index].translated.sql;
    sqlite3_stmt* handle = nullptr;
    if (sqlite3_prepare_v3(connection_, sql.c_str(), static_cast<int>(sql.size()),
                           SQLITE_PREPARE_PERSISTENT, &handle, nullptr) != SQLITE_OK) {
        std::string message = FailureMessage(connection_);
        sqlite3_finalize(handle);
        throw EDatabaseError(message, MaskStatementSecrets(text));
    }
    if (!handle)
        throw EDatabaseError("The statement is empty", MaskStatementSecrets(text));
    return StatementLease(entry, index, handle);
}

StatementLease StatementCache::Borrow(const std::shared_ptr<CacheEntry>& entry, std::size_t index,
                                      const std::string& text, AccessSeen& seen) {
    seen = AccessSeen{};
    StatementLease lease = Borrow(entry, index, text);
    CachedStatement& cached = lease.Cached();
    if (!cached.accessKnown) {
        cached.writesFile = seen.writesFile;
        cached.readsPrivate = seen.readsPrivate;
        cached.accessKnown = true;
    }
    return lease;
}

} // namespace korvu::db::sqlite
