// Number built-ins: real division with its zero-divisor error, decimal ROUND and TRUNC (of
// dates too, when a date unit is given), MOD, TO_NUMBER and TO_CHAR.

#include "platform/db/drivers/sqlite/dialect/OracleDateFormat.h"
#include "platform/db/drivers/sqlite/dialect/OracleDecimal.h"
#include "platform/db/drivers/sqlite/dialect/OracleNumberFormat.h"
#include "platform/db/drivers/sqlite/dialect/OracleValues.h"

#include "platform/core/Exceptions.h"

#include <algorithm>
#include <cmath>

namespace korvu::db::sqlite {
namespace {

[[noreturn]] void OutOfRange(double argument) {
    throw EDatabaseError("ORA-01428: argument '" + OracleNumberText(argument) +
                         "' is out of range");
}

void Divide(sqlite3_context* context, int, sqlite3_value** values) {
    double dividend = 0;
    double divisor = 0;
    if (!ReadNumber(values[0], dividend) || !ReadNumber(values[1], divisor))
        return sqlite3_result_null(context);
    if (divisor == 0)
        throw EDatabaseError("ORA-01476: divisor is equal to zero");
    ResultNumber(context, dividend / divisor);
}

void Mod(sqlite3_context* context, int, sqlite3_value** values) {
    if (sqlite3_value_type(values[0]) == SQLITE_INTEGER &&
        sqlite3_value_type(values[1]) == SQLITE_INTEGER) {
        const sqlite3_int64 m = sqlite3_value_int64(values[0]);
        const sqlite3_int64 n = sqlite3_value_int64(values[1]);
        return sqlite3_result_int64(context, n == 0 ? m : (n == -1 ? 0 : m % n));
    }
    double m = 0;
    double n = 0;
    if (!ReadNumber(values[0], m) || !ReadNumber(values[1], n))
        return sqlite3_result_null(context);
    if (n == 0)
        return ResultNumber(context, m);
    OracleDecimal result(std::fmod(m, n)); // the sign follows m, as the database's MOD does
    ResultNumber(context, result.ToDouble());
}

// ROUND and TRUNC: ROUND(n [, places]) and ROUND(date, 'unit').
template <bool IsRound>
void RoundOrTruncate(sqlite3_context* context, int count, sqlite3_value** values) {
    if (count > 1 && sqlite3_value_type(values[1]) == SQLITE_TEXT) {
        TDateTime date = 0;
        std::string unit;
        if (!ReadDate(values[0], date) || !ReadText(values[1], unit))
            return sqlite3_result_null(context);
        return sqlite3_result_double(context, TruncateOracleDate(date, unit, IsRound));
    }
    double number = 0;
    long long places = 0;
    if (!ReadNumber(values[0], number) || (count > 1 && !ReadWhole(values[1], places)))
        return sqlite3_result_null(context);
    if (sqlite3_value_type(values[0]) == SQLITE_INTEGER && places >= 0)
        return sqlite3_result_value(context, values[0]);
    // Beyond 400 places either way every double rounds alike.
    const int decimals = static_cast<int>(std::clamp(places, -400LL, 400LL));
    OracleDecimal decimal(number);
    if (IsRound)
        decimal.Round(decimals);
    else
        decimal.Truncate(decimals);
    ResultNumber(context, decimal.ToDouble());
}

template <double (*Operation)(double)>
void Unary(sqlite3_context* context, int, sqlite3_value** values) {
    double number = 0;
    if (!ReadNumber(values[0], number))
        return sqlite3_result_null(context);
    ResultNumber(context, Operation(number));
}

double Sign(double n) {
    return n > 0 ? 1 : (n < 0 ? -1 : 0);
}
double Floor(double n) {
    return std::floor(n);
}
double Ceil(double n) {
    return std::ceil(n);
}
double Abs(double n) {
    return std::fabs(n);
}
double SquareRoot(double n) {
    if (n < 0)
        OutOfRange(n);
    return std::sqrt(n);
}

void Power(sqlite3_context* context, int, sqlite3_value** values) {
    double base = 0;
    double exponent = 0;
    if (!ReadNumber(values[0], base) || !ReadNumber(values[1], exponent))
        return sqlite3_result_null(context);
    if (base < 0 && exponent != std::trunc(exponent))
        OutOfRange(base);
    if (base == 0 && exponent < 0)
        OutOfRange(base);
    ResultNumber(context, std::pow(base, exponent));
}

void ToNumber(sqlite3_context* context, int count, sqlite3_value** values) {
    const int type = sqlite3_value_type(values[0]);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
        return sqlite3_result_value(context, values[0]);
    std::string text;
    if (!ReadText(values[0], text))
        return sqlite3_result_null(context);
    double number = 0;
    if (count > 1) {
        std::string mask;
        if (!ReadText(values[1], mask))
            return sqlite3_result_null(context);
        if (!TryParseOracleNumber(text, mask, number))
            throw EDatabaseError("ORA-01722: invalid number");
    } else if (!TryParseOracleNumber(text, number)) {
        throw EDatabaseError("ORA-01722: invalid number");
    }
    ResultNumber(context, number);
}

// TO_CHAR of a number (or of a date whose kind the statement did not show: a date mask
// then decides).
void ToChar(sqlite3_context* context, int count, sqlite3_value** values) {
    const int type = sqlite3_value_type(values[0]);
    if (type == SQLITE_NULL)
        return sqlite3_result_null(context);
    if (count < 2) {
        std::string text;
        ReadText(values[0], text);
        return ResultText(context, text);
    }
    std::string mask;
    if (!ReadText(values[1], mask))
        return sqlite3_result_null(context);
    double number = 0;
    if (type == SQLITE_TEXT) {
        std::string text;
        ReadText(values[0], text);
        if (!TryParseOracleNumber(text, number))
            throw EDatabaseError("ORA-01722: invalid number");
    } else {
        ReadNumber(values[0], number);
    }
    std::string out;
    if (!TryFormatOracleNumber(number, mask, out))
        out = FormatOracleDate(number, mask);
    ResultText(context, out);
}

// SUM: whole numbers add exactly while the sum fits in 64 bits; past them, and once a fraction
// comes, it goes on in floating point (compensated, as SQLite's own sum does) where SQLite's
// sum stops with "integer overflow". The state starts zeroed (sqlite3_aggregate_context).
struct SumState {
    bool any;     // a value was added
    bool inexact; // the sum is `real` + `compensation`, not `whole`
    sqlite3_int64 whole;
    double real;
    double compensation;

    void AddReal(double x) {
        const double sum = real + x;
        compensation += std::fabs(real) >= std::fabs(x) ? (real - sum) + x : (x - sum) + real;
        real = sum;
    }
};

void SumStep(sqlite3_context* context, int, sqlite3_value** values) {
    if (sqlite3_value_type(values[0]) == SQLITE_NULL)
        return;
    auto* state = static_cast<SumState*>(sqlite3_aggregate_context(context, sizeof(SumState)));
    if (!state)
        return sqlite3_result_error_nomem(context);
    state->any = true;
    if (!state->inexact && sqlite3_value_type(values[0]) == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_value_int64(values[0]);
        sqlite3_int64 sum = 0;
        if (!__builtin_add_overflow(state->whole, value, &sum)) {
            state->whole = sum;
            return;
        }
    }
    double number = 0;
    ReadNumber(values[0], number);
    if (!state->inexact) {
        state->inexact = true;
        state->real = static_cast<double>(state->whole);
    }
    state->AddReal(number);
}

void SumFinal(sqlite3_context* context) {
    const auto* state = static_cast<SumState*>(sqlite3_aggregate_context(context, 0));
    if (!state || !state->any)
        return sqlite3_result_null(context);
    if (!state->inexact)
        return sqlite3_result_int64(context, state->whole);
    ResultNumber(context, state->real + state->compensation);
}

void GuardedSumStep(sqlite3_context* context, int count, sqlite3_value** values) {
    try {
        SumStep(context, count, values);
    } catch (const std::exception& error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

} // namespace

void RegisterOracleNumberFunctions(sqlite3* db) {
    sqlite3_create_function_v2(db, "sum", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr,
                               &GuardedSumStep, &SumFinal, nullptr);
    Register<&Divide>(db, "korvu_divide", 2);
    Register<&Mod>(db, "mod", 2);
    for (int n = 1; n <= 2; ++n) {
        Register<&RoundOrTruncate<true>>(db, "round", n);
        Register<&RoundOrTruncate<false>>(db, "trunc", n);
        Register<&ToNumber>(db, "to_number", n);
        Register<&ToChar>(db, "to_char", n);
    }
    Register<&ToChar>(db, "to_char", 3);
    Register<&Unary<&Sign>>(db, "sign", 1);
    Register<&Unary<&Floor>>(db, "floor", 1);
    Register<&Unary<&Ceil>>(db, "ceil", 1);
    Register<&Unary<&Abs>>(db, "abs", 1);
    Register<&Unary<&SquareRoot>>(db, "sqrt", 1);
    Register<&Power>(db, "power", 2);
}

} // namespace korvu::db::sqlite
