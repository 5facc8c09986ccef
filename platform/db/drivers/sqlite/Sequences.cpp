/*
 * Hands out sequence numbers by updating rows of KORVU_SEQUENCE, through two SQL functions that
 * carry the Sequences object as their user data. Each number taken is recorded twice under its
 * name: as the session's last value, and as the highest value whose write may still be undone.
 * After an undo, Restore raises the rows again from the second record, which stays filled until
 * Secured is called.
 */
#include "platform/db/drivers/sqlite/Sequences.h"

#include "platform/db/drivers/sqlite/SqliteConnection.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"

#include <algorithm>
#include <sqlite3.h>

namespace korvu::db::sqlite {
namespace {

// Finalizes a statement on every path.
struct Statement {
    sqlite3_stmt* handle = nullptr;
    ~Statement() { sqlite3_finalize(handle); }
};

// Trimmed and upper-cased, so ' app.seq ' and 'APP.SEQ' share one row and one record. An SQL NULL
// becomes an empty name.
std::string SequenceName(sqlite3_value* value) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return AnsiUpperCase(Trim(text ? text : ""));
}

void NextValue(sqlite3_context* context, int, sqlite3_value** arguments) {
    auto* sequences = static_cast<Sequences*>(sqlite3_user_data(context));
    try {
        sqlite3_result_int64(context, sequences->Next(SequenceName(arguments[0])));
    } catch (const std::exception& error) {
        // A C++ exception must not pass through the engine's C code, so it becomes the SQL error
        // of the calling statement.
        sqlite3_result_error(context, error.what(), -1);
    }
}

void CurrentValue(sqlite3_context* context, int, sqlite3_value** arguments) {
    const auto* sequences = static_cast<const Sequences*>(sqlite3_user_data(context));
    try {
        sqlite3_result_int64(context, sequences->Current(SequenceName(arguments[0])));
    } catch (const std::exception& error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

} // namespace

Sequences::Sequences(sqlite3* connection) : connection_(connection) {
    // Not deterministic: every call takes a new number.
    sqlite3_create_function_v2(connection, "korvu_nextval", 1, SQLITE_UTF8, this, NextValue,
                               nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(connection, "korvu_currval", 1, SQLITE_UTF8, this, CurrentValue,
                               nullptr, nullptr, nullptr);
}

std::int64_t Sequences::Next(const std::string& name) {
    Statement statement;
    // The row holds the last number given, not the next one: with LAST_NUMBER 10 and INCREMENT_BY
    // 5 this stores and returns 15.
    const char* sql = "UPDATE KORVU_SEQUENCE SET LAST_NUMBER = LAST_NUMBER + INCREMENT_BY "
                      "WHERE SEQUENCE_NAME = ?1 RETURNING LAST_NUMBER";
    if (sqlite3_prepare_v2(connection_, sql, -1, &statement.handle, nullptr) != SQLITE_OK)
        throw EDatabaseError("sequence " + name + " does not exist");
    sqlite3_bind_text(statement.handle, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    const int rc = sqlite3_step(statement.handle);
    // Ending without a row means that the WHERE clause matched no sequence.
    if (rc == SQLITE_DONE)
        throw EDatabaseError("sequence " + name + " does not exist");
    if (rc != SQLITE_ROW)
        throw EDatabaseError(FailureMessage(connection_));
    const std::int64_t value = sqlite3_column_int64(statement.handle, 0);
    // The returned row comes before the statement is done; this step brings it to its end.
    sqlite3_step(statement.handle);
    current_[name] = value;
    // emplace leaves an existing entry alone, so the higher of the two values is then kept.
    auto [slot, added] = unsecured_.emplace(name, value);
    if (!added)
        slot->second = std::max(slot->second, value);
    return value;
}

std::int64_t Sequences::Current(const std::string& name) const {
    const auto found = current_.find(name);
    if (found == current_.end())
        throw EDatabaseError("sequence " + name + ".CURRVAL is not yet defined in this session");
    return found->second;
}

void Sequences::Restore() {
    if (unsecured_.empty())
        return;
    Statement statement;
    // If an undo took the row back to 10 after 15 was handed out, it becomes 15; a row already at
    // 20 stays there.
    const char* sql = "UPDATE KORVU_SEQUENCE SET LAST_NUMBER = MAX(LAST_NUMBER, ?1) "
                      "WHERE SEQUENCE_NAME = ?2";
    if (sqlite3_prepare_v2(connection_, sql, -1, &statement.handle, nullptr) != SQLITE_OK)
        throw EDatabaseError(FailureMessage(connection_));
    for (const auto& [name, value] : unsecured_) {
        // One prepared statement serves all names and must be reset before it is bound again. The
        // record is not emptied here, so Restore can be repeated.
        sqlite3_reset(statement.handle);
        sqlite3_bind_int64(statement.handle, 1, value);
        sqlite3_bind_text(statement.handle, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(statement.handle) != SQLITE_DONE)
            throw EDatabaseError(FailureMessage(connection_));
    }
}

} // namespace korvu::db::sqlite
