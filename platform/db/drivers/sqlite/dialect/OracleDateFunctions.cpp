// Date built-ins: the server's clock, TO_DATE and TO_CHAR of dates, month arithmetic.

#include "platform/db/dialect/Builtins.h"
#include "platform/db/drivers/sqlite/dialect/OracleDateFormat.h"
#include "platform/db/drivers/sqlite/dialect/OracleNumberFormat.h"
#include "platform/db/drivers/sqlite/dialect/OracleValues.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace korvu::db::sqlite {
namespace {

// The server's clock: the local clock shifted by KORVU_SERVER_CLOCK_OFFSET_SECONDS, read at
// every call so that a test can move the server away from the workstation.
void Sysdate(sqlite3_context* context, int, sqlite3_value**) {
    double offsetSeconds = 0;
    if (const char* offset = std::getenv("KORVU_SERVER_CLOCK_OFFSET_SECONDS"))
        if (!TryParseOracleNumber(offset, offsetSeconds))
            offsetSeconds = 0;
    // The database keeps whole seconds.
    const double now = Now() + offsetSeconds / 86400.0;
    const double day = std::floor(now);
    sqlite3_result_double(context, day + std::round((now - day) * 86400.0) / 86400.0);
}

void DateToChar(sqlite3_context* context, int count, sqlite3_value** values) {
    TDateTime date = 0;
    if (!ReadDate(values[0], date))
        return sqlite3_result_null(context);
    std::string mask(kSessionDateMask);
    if (count > 1 && !ReadText(values[1], mask))
        return sqlite3_result_null(context);
    ResultText(context, FormatOracleDate(date, mask));
}

void ToDate(sqlite3_context* context, int count, sqlite3_value** values) {
    const int type = sqlite3_value_type(values[0]);
    if (type == SQLITE_NULL)
        return sqlite3_result_null(context);
    if (count < 2) {
        TDateTime date = 0;
        if (!ReadDate(values[0], date))
            return sqlite3_result_null(context);
        return ResultDate(context, date);
    }
    std::string text;
    std::string mask;
    if (!ReadText(values[0], text) || !ReadText(values[1], mask))
        return sqlite3_result_null(context);
    ResultDate(context, ParseOracleDate(text, mask));
}

bool ReadMonths(sqlite3_value* value, int& months) {
    long long whole = 0;
    if (!ReadWhole(value, whole))
        return false;
    // A million months leaves the calendar either way.
    months = static_cast<int>(std::clamp(whole, -1000000LL, 1000000LL));
    return true;
}

void AddMonths(sqlite3_context* context, int, sqlite3_value** values) {
    TDateTime date = 0;
    int months = 0;
    if (!ReadDate(values[0], date) || !ReadMonths(values[1], months))
        return sqlite3_result_null(context);
    int year, month, day;
    DecodeDate(date, year, month, day);
    TDateTime result;
    try {
        result = IncMonth(date, months);
    } catch (const EConvertError&) {
        DateOutOfRange(); // the month reached has no date
    }
    if (day == DaysInMonth(year, month)) {
        // The last day of a month moves to the last day of the target month.
        int y, m, d;
        DecodeDate(result, y, m, d);
        result += DaysInMonth(y, m) - d;
    }
    ResultDate(context, result);
}

void LastDay(sqlite3_context* context, int, sqlite3_value** values) {
    TDateTime date = 0;
    if (!ReadDate(values[0], date))
        return sqlite3_result_null(context);
    int year, month, day;
    DecodeDate(date, year, month, day);
    ResultDate(context, date + (DaysInMonth(year, month) - day));
}

void NextDay(sqlite3_context* context, int, sqlite3_value** values) {
    TDateTime date = 0;
    std::string name;
    if (!ReadDate(values[0], date) || !ReadText(values[1], name))
        return sqlite3_result_null(context);
    const int weekDay = dialect::WeekDayOfName(name);
    if (weekDay < 0)
        throw EDatabaseError("ORA-01846: not a valid day of the week");
    const int current = static_cast<int>(((static_cast<long>(std::floor(date)) % 7) + 13) % 7);
    int ahead = (weekDay - current + 7) % 7;
    if (ahead == 0)
        ahead = 7;
    ResultDate(context, date + ahead);
}

void MonthsBetween(sqlite3_context* context, int, sqlite3_value** values) {
    TDateTime first = 0;
    TDateTime second = 0;
    if (!ReadDate(values[0], first) || !ReadDate(values[1], second))
        return sqlite3_result_null(context);
    int y1, m1, d1, y2, m2, d2;
    DecodeDate(first, y1, m1, d1);
    DecodeDate(second, y2, m2, d2);
    const double months = (y1 - y2) * 12.0 + (m1 - m2);
    const bool bothLast = d1 == DaysInMonth(y1, m1) && d2 == DaysInMonth(y2, m2);
    if (d1 == d2 || bothLast)
        return ResultNumber(context, months);
    const double days = (d1 - d2) + ((first - std::floor(first)) - (second - std::floor(second)));
    ResultNumber(context, months + days / 31.0);
}

void Extract(sqlite3_context* context, int, sqlite3_value** values) {
    std::string field;
    TDateTime date = 0;
    if (!ReadText(values[0], field) || !ReadDate(values[1], date))
        return sqlite3_result_null(context);
    int year, month, day, hour, minute, second, millisecond;
    DecodeDate(date, year, month, day);
    DecodeTime(date, hour, minute, second, millisecond);
    const int parts[] = {year, month, day, hour, minute, second};
    static const char* names[] = {"YEAR", "MONTH", "DAY", "HOUR", "MINUTE", "SECOND"};
    for (int i = 0; i < 6; ++i)
        if (field == names[i])
            return sqlite3_result_int(context, parts[i]);
    throw EDatabaseError("ORA-00907: missing right parenthesis");
}

} // namespace

void RegisterOracleDateFunctions(sqlite3* db) {
    Register<&Sysdate>(db, "korvu_sysdate", 0, false);
    Register<&DateToChar>(db, "korvu_date_to_char", 1);
    Register<&DateToChar>(db, "korvu_date_to_char", 2);
    // Without a mask, TO_DATE reads the current year and month when the text lacks them.
    Register<&ToDate>(db, "to_date", 1, false);
    Register<&ToDate>(db, "to_date", 2, false);
    Register<&AddMonths>(db, "add_months", 2);
    Register<&LastDay>(db, "last_day", 1);
    Register<&NextDay>(db, "next_day", 2);
    Register<&MonthsBetween>(db, "months_between", 2);
    Register<&Extract>(db, "korvu_extract", 2);
}

} // namespace korvu::db::sqlite
