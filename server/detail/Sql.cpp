#include "server/detail/Sql.h"

#include "platform/core/Exceptions.h"

#include <sqlite3.h>

#include <cctype>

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

Statement& Statement::BindNull(int index) {
    if (sqlite3_bind_null(statement_, index) != SQLITE_OK)
        Fail();
    return *this;
}

Statement& Statement::Bind(int index, long long value) {
    if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK)
        Fail();
    return *this;
}

Statement& Statement::Bind(int index, double value) {
    if (sqlite3_bind_double(statement_, index, value) != SQLITE_OK)
        Fail();
    return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
    if (sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK)
        Fail();
    return *this;
}

Statement& Statement::Bind(int index, const void* bytes, int size) {
    if (sqlite3_bind_blob(statement_, index, bytes, size, SQLITE_TRANSIENT) != SQLITE_OK)
        Fail();
    return *this;
}

Statement& Statement::Bind(int index, sqlite3_value* value) {
    if (sqlite3_bind_value(statement_, index, value) != SQLITE_OK)
        Fail();
    return *this;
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
    std::string name;
    name.reserve(sqliteName.size());
    for (size_t i = 0; i < sqliteName.size(); ++i) {
        if (i == split) {
            name.push_back('.');
            ++i;
            continue;
        }
        name.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(sqliteName[i]))));
    }
    return name;
}

} // namespace korvu::server::detail
