#pragma once
// Pieces of PostgreSQL text that make a value behave as the screens' database has it: its
// type, and Oracle's implicit conversions between text, numbers and dates, in the session's
// formats (dates as dd/mm/yyyy, the decimal comma, no zero before it, no trailing zeros).

#include "platform/db/dialect/DialectColumns.h"
#include "platform/db/drivers/postgres/PgValues.h"

#include <string>
#include <string_view>

namespace korvu::db::postgres {

/// The kind of a value bound as `kind`.
dialect::ColumnKind KindOfValue(ValueKind kind);
/// The PostgreSQL type of a kind: numeric, text, timestamp, bytea.
const char* TypeName(dialect::ColumnKind kind);
/// `text`, an expression of kind `from`, made a value of kind `to` the way the database
/// converts it; an expression of unknown kind is cast. Unchanged when no conversion applies.
std::string Convert(const std::string& text, dialect::ColumnKind from, dialect::ColumnKind to);
/// The session's text of a number expression (Oracle's TO_CHAR without mask).
std::string NumberAsText(const std::string& number);
/// The session's text of a date expression (dd/mm/yyyy).
std::string DateAsText(const std::string& date, std::string_view mask = "'DD/MM/YYYY'");
/// The text of a date expression written with Oracle's date mask `mask` (a mask the statement
/// spells out), names of months and days the library's: what the embedded engine writes.
/// Throws EDatabaseError (ORA-01821) for a mask that is none.
std::string DateAsMaskedText(const std::string& date, std::string_view mask);
/// A text expression read as a number in the session's format.
std::string TextAsNumber(const std::string& text);
/// A text expression read as a date in the session's format (dd/mm/yyyy [hh24:mi[:ss]]).
std::string TextAsDate(const std::string& text);
/// An expression of `kind` that fails, when the server evaluates it, with the message `message`
/// (a text expression, the database's code first: 'ORA-01428: ...'), which the driver gives
/// back as the statement's error. The server may evaluate it as it prepares the statement when
/// it depends on nothing the rows hold; in a CASE, only when its WHEN holds.
std::string RaiseText(const std::string& message, dialect::ColumnKind kind);
/// A text expression whose empty result is NULL, as the database has it.
std::string EmptyAsNull(const std::string& text);

} // namespace korvu::db::postgres
