#pragma once
// Reading arguments and writing results of the Oracle built-ins the way the database
// converts values: numbers written as text without ".0", text read as numbers or dates in
// the session's formats, the empty text standing for NULL.

#include "platform/core/DateTime.h"

#include <sqlite3.h>

#include <cstddef>
#include <exception>
#include <string>

namespace korvu::db::sqlite {

/// The value as text; false for NULL and for the empty text (which is NULL).
bool ReadText(sqlite3_value* value, std::string& text);
/// The value as a number; false for NULL. Throws EDatabaseError ("invalid number") for text
/// that is no number.
bool ReadNumber(sqlite3_value* value, double& number);
/// The value as a whole number, truncated as the database does and held within +-2^53 (beyond
/// which every position, count or width behaves alike); false for NULL. Throws as ReadNumber.
bool ReadWhole(sqlite3_value* value, long long& whole);
/// The value as a date (a day number; text is read in the session's date format); false for
/// NULL. Throws EDatabaseError (ORA-01841) for a day outside the years -4712 to 9999.
bool ReadDate(sqlite3_value* value, TDateTime& date);

/// Sets a text result; the empty text gives NULL. Throws EDatabaseError (ORA-06502) for a text
/// longer than the database's limit (kMaxTextBytes).
void ResultText(sqlite3_context* context, const std::string& text);
/// Throws EDatabaseError (ORA-06502) when a text of `bytes` would pass the database's limit;
/// for functions to call before building a long result.
void CheckTextLength(std::size_t bytes);
/// Sets a date result; throws EDatabaseError (ORA-01841) for a day outside the years -4712 to
/// 9999.
void ResultDate(sqlite3_context* context, TDateTime date);
/// The error of a date outside the years -4712 to 9999 (ORA-01841).
[[noreturn]] void DateOutOfRange();
/// Sets a number result, as an integer when it is a whole number.
void ResultNumber(sqlite3_context* context, double number);

/// Calls `Function`, turning an exception into the statement's error.
template <void (*Function)(sqlite3_context*, int, sqlite3_value**)>
void Guarded(sqlite3_context* context, int count, sqlite3_value** values) {
    try {
        Function(context, count, values);
    } catch (const std::exception& error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

/// Registers `Function` under `name` for `arguments` arguments (-1: any number).
template <void (*Function)(sqlite3_context*, int, sqlite3_value**)>
void Register(sqlite3* db, const char* name, int arguments, bool deterministic = true,
              void* userData = nullptr) {
    int flags = SQLITE_UTF8;
    if (deterministic)
        flags |= SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, name, arguments, flags, userData, &Guarded<Function>, nullptr,
                               nullptr, nullptr);
}

void RegisterOracleTextFunctions(sqlite3* db);
void RegisterOracleNumberFunctions(sqlite3* db);
void RegisterOracleDateFunctions(sqlite3* db);

} // namespace korvu::db::sqlite
