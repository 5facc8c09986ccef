#include "server/detail/Sql.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"

#include <sqlite3.h>

namespace korvu::server::detail {

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db), sql_(sql) {
    if (sqlite3_prepare_v2(db_, sql_.data(), static_cast<int>(sql_.size()), &statement_, nullptr) !=
        SQLITE_OK)
        Fail();
}

Statement::~Statement() {
    sqlite3_finalize(statement_);
}

void Statement::Fail() const {
    throw EDatabaseError(sqlite3_errmsg(db_), sql_);
}

Statement& Statement::Check(int result) {
    if (result != SQLITE_OK)
        Fail();
    return *this;
}

Statement& Statement::BindNull(int index) {
    return Check(sqlite3_bind_null(statement_, index));
}

Statement& Statement::Bind(int index, long long value) {
    return Check(sqlite3_bind_int64(statement_, index, value));
}

Statement& Statement::Bind(int index, double value) {
    return Check(sqlite3_bind_double(statement_, index, value));
}

Statement& Statement::Bind(int index, std::optional<long long> value) {
    return value ? Bind(index, *value) : BindNull(index);
}

Statement& Statement::Bind(int index, std::optional<double> value) {
    return value ? Bind(index, *value) : BindNull(index);
}

Statement& Statement::Bind(int index, std::string_view text) {
    return Check(sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                                   SQLITE_TRANSIENT));
}

Statement& Statement::Bind(int index, const void* bytes, int size) {
    return Check(sqlite3_bind_blob(statement_, index, bytes, size, SQLITE_TRANSIENT));
}

Statement& Statement::Bind(int index, sqlite3_value* value) {
    return Check(sqlite3_bind_value(statement_, index, value));
}

bool Statement::Step() {
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    Fail();
}

void Statement::Execute() {
    while (Step()) {
    }
}

bool Statement::IsNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

long long Statement::Integer(int column) const {
    return sqlite3_column_int64(statement_, column);
}

double Statement::Real(int column) const {
    return sqlite3_column_double(statement_, column);
}

std::string Statement::Text(int column) const {
    const auto* text = sqlite3_column_text(statement_, column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<size_t>(sqlite3_column_bytes(statement_, column)))
                : std::string();
}

sqlite3_value* Statement::Value(int column) const {
    return sqlite3_column_value(statement_, column);
}

void Execute(sqlite3* db, std::string_view sql) {
    const std::string text(sql);
    char* error = nullptr;
    if (sqlite3_exec(db, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        throw EDatabaseError(message, text);
    }
}

Savepoint::Savepoint(sqlite3* db) : db_(db) {
    Execute(db_, "SAVEPOINT korvu_server");
}

Savepoint::~Savepoint() {
    if (!done_)
        sqlite3_exec(db_, "ROLLBACK TO korvu_server; RELEASE korvu_server", nullptr, nullptr,
                     nullptr);
}

void Savepoint::Commit() {
    Execute(db_, "RELEASE korvu_server");
    done_ = true;
}

std::string OracleName(std::string_view sqliteName) {
    const auto split = sqliteName.find("__");
    if (split == std::string_view::npos)
        return UpperCase(sqliteName);
    return UpperCase(sqliteName.substr(0, split)) + "." + UpperCase(sqliteName.substr(split + 2));
}

} // namespace korvu::server::detail
