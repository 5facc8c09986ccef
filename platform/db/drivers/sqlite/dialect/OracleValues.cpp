#include "platform/db/drivers/sqlite/dialect/OracleValues.h"

#include "platform/db/drivers/sqlite/dialect/OracleDateFormat.h"
#include "platform/db/drivers/sqlite/dialect/OracleNumberFormat.h"

#include "platform/core/Exceptions.h"
#include "platform/db/sql/Limits.h"

#include <algorithm>
#include <cmath>

namespace korvu::db::sqlite {

bool ReadText(sqlite3_value* value, std::string& text) {
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return false;
    case SQLITE_INTEGER:
        text = std::to_string(sqlite3_value_int64(value));
        return true;
    case SQLITE_FLOAT:
        text = OracleNumberText(sqlite3_value_double(value));
        return true;
    default: {
        const auto* bytes = static_cast<const char*>(sqlite3_value_blob(value));
        const int size = sqlite3_value_bytes(value);
        text.assign(bytes ? bytes : "", static_cast<std::size_t>(size));
        return !text.empty();
    }
    }
}

bool ReadNumber(sqlite3_value* value, double& number) {
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return false;
    case SQLITE_INTEGER:
        number = static_cast<double>(sqlite3_value_int64(value));
        return true;
    case SQLITE_FLOAT:
        number = sqlite3_value_double(value);
        return true;
    default: {
        std::string text;
        if (!ReadText(value, text))
            return false;
        if (!TryParseOracleNumber(text, number))
            throw EDatabaseError("ORA-01722: invalid number");
        return true;
    }
    }
}

bool ReadWhole(sqlite3_value* value, long long& whole) {
    if (sqlite3_value_type(value) == SQLITE_INTEGER) {
        constexpr sqlite3_int64 kLimit = sqlite3_int64{1} << 53;
        whole = std::clamp(sqlite3_value_int64(value), -kLimit, kLimit);
        return true;
    }
    double number = 0;
    if (!ReadNumber(value, number) || std::isnan(number))
        return false;
    constexpr double kLimit = 9007199254740992.0; // 2^53
    whole = static_cast<long long>(std::trunc(std::clamp(number, -kLimit, kLimit)));
    return true;
}

void DateOutOfRange() {
    throw EDatabaseError("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
}

bool ReadDate(sqlite3_value* value, TDateTime& date) {
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        date = sqlite3_value_double(value);
    } else {
        std::string text;
        if (!ReadText(value, text))
            return false;
        date = ParseSessionDate(text);
    }
    if (!InDateRange(date))
        DateOutOfRange();
    return true;
}

void ResultDate(sqlite3_context* context, TDateTime date) {
    if (!InDateRange(date))
        DateOutOfRange();
    sqlite3_result_double(context, date);
}

void CheckTextLength(std::size_t bytes) {
    if (bytes > kMaxTextBytes)
        throw EDatabaseError(
            "ORA-06502: PL/SQL: numeric or value error: character string buffer too small");
}

void ResultText(sqlite3_context* context, const std::string& text) {
    CheckTextLength(text.size());
    if (text.empty())
        sqlite3_result_null(context);
    else
        sqlite3_result_text(context, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void ResultNumber(sqlite3_context* context, double number) {
    if (!std::isfinite(number)) {
        sqlite3_result_error(context, "ORA-01426: numeric overflow", -1);
        return;
    }
    if (std::fabs(number) < 9e15 && number == std::trunc(number))
        sqlite3_result_int64(context, static_cast<sqlite3_int64>(number));
    else
        sqlite3_result_double(context, number);
}

} // namespace korvu::db::sqlite
