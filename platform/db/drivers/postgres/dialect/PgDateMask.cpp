// Oracle's date masks written in the server's SQL, one writer per code: numbers from the date's
// parts, names (months, days, AM/PM, Roman months) from the library's names, so that a mask
// gives on the server what it gives on the embedded engine whatever the server's locale.

#include "platform/db/dialect/DateMask.h"
#include "platform/db/drivers/postgres/dialect/PgEmitter.h"
#include "platform/db/drivers/postgres/dialect/PgSnippets.h"

#include <string_view>

namespace korvu::db::postgres {
namespace {

using dialect::InCaseOf;

std::string Quoted(std::string_view text) {
    std::string out;
    AppendStringLiteral(out, text);
    return out;
}

// The cast to int is what makes / and % work in whole numbers for the codes built on this. WW
// writes (doy - 1) / 7 + 1, so day 7 of the year gives week 1 and day 8 gives week 2; without the
// cast the quotient would keep a fraction.
std::string Part(const char* field, const std::string& date) {
    return std::string("CAST(extract(") + field + " FROM " + date + ") AS int)";
}

// A whole number in `width` digits (zeros before it), or as it is in fill mode (FM).
std::string Digits(const std::string& number, int width, bool fill) {
    // The number sits inside CAST( ... AS text), so callers may hand over a bare expression such
    // as a year % 100. Month 3 with width 2 gives '03', or '3' in fill mode. lpad cuts a text
    // longer than the width as well as filling a shorter one, which is why YYY takes the year %
    // 1000 before asking for 3 digits.
    const std::string text = "CAST(" + number + " AS text)";
    return fill ? text : "lpad(" + text + ", " + std::to_string(width) + ", '0')";
}

// A CASE giving name(k) for the values k = first .. last of `value`.
template <class Name>
std::string Named(const std::string& value, int first, int last, const Name& name) {
    // The names are fixed while the statement is translated; the server only compares the number.
    // There is no ELSE, so a value outside first .. last gives NULL, and NULL joined with || would
    // empty the whole masked text. The range must therefore cover what the date part can return.
    std::string out = "CASE " + value;
    for (int k = first; k <= last; ++k)
        out += " WHEN " + std::to_string(k) + " THEN " + Quoted(name(k));
    return out + " END";
}

std::string MonthNames(const std::string& d, const std::string& written, bool fill, bool abbr) {
    // Only a full name outside fill mode is padded, so that text after it lines up whatever the
    // month. The flag given to LongestName is true here and false in DayNames, and must go with
    // the kind of name being padded.
    return Named(Part("month", d), 1, 12, [&](int month) {
        const std::string name = InCaseOf(written, dialect::MonthName(month, abbr));
        return fill || abbr ? name : dialect::Padded(name, dialect::LongestName(true));
    });
}

std::string DayNames(const std::string& d, const std::string& written, bool fill, bool abbr) {
    // PostgreSQL counts dow from 0 for Sunday, while DayName is asked for 1 to 7, hence the + 1:
    // Sunday arrives as 0 and asks for DayName(1).
    return Named(Part("dow", d), 0, 6, [&](int dow) {
        const std::string name = InCaseOf(written, dialect::DayName(dow + 1, abbr));
        return fill || abbr ? name : dialect::Padded(name, dialect::LongestName(false));
    });
}

std::string Meridian(const std::string& d, const std::string& written) {
    // The length alone tells the dotted form, "A.M." having four characters and "AM" two. Which
    // half of the day is written comes from the hour, not from the code: a mask with PM still
    // gives AM at nine in the morning.
    const bool dotted = written.size() > 2;
    return "CASE WHEN " + Part("hour", d) + " < 12 THEN " +
           Quoted(InCaseOf(written, dotted ? "A.M." : "AM")) + " ELSE " +
           Quoted(InCaseOf(written, dotted ? "P.M." : "PM")) + " END";
}

std::string DayOfYear(const std::string& d) {
    return Part("doy", d);
}

// The writers are plain function pointers, so the lambdas in the table can't capture anything;
// whatever a code needs has to come through the three arguments. `written` is the code as it
// stands in the mask, which the name writers use for letter case, and `fill` is the FM state at
// that point of the mask.
struct PgCode {
    std::string_view code;
    std::string (*write)(const std::string& date, const std::string& written, bool fill);
};

// One entry per code of dialect::kDateMaskCodes but FM, which the walk of the mask keeps.
constexpr PgCode kCodes[] = {
    {"SSSSS",
     [](const std::string& d, const std::string&, bool fill) {
         // Subtracting the start of the day leaves an interval, whose epoch is the seconds since
         // midnight: 14:05:09 gives 14 * 3600 + 5 * 60 + 9 = 50709. Five digits hold the last
         // second of a day, 86399.
         return Digits("CAST(extract(epoch FROM " + d + " - date_trunc('day', " + d + ")) AS int)",
                       5, fill);
     }},
    {"SYYYY", [](const std::string& d, const std::string&,
                 bool fill) { return "' ' || " + Digits(Part("year", d), 4, fill); }},
    {"MONTH", [](const std::string& d, const std::string& w,
                 bool fill) { return MonthNames(d, w, fill, false); }},
    {"A.M.", [](const std::string& d, const std::string& w, bool) { return Meridian(d, w); }},
    {"P.M.", [](const std::string& d, const std::string& w, bool) { return Meridian(d, w); }},
    {"RRRR", [](const std::string& d, const std::string&,
                bool fill) { return Digits(Part("year", d), 4, fill); }},
    {"YYYY", [](const std::string& d, const std::string&,
                bool fill) { return Digits(Part("year", d), 4, fill); }},
    {"HH24", [](const std::string& d, const std::string&,
                bool fill) { return Digits(Part("hour", d), 2, fill); }},
    {"HH12", [](const std::string& d, const std::string&,
                bool fill) { return Digits("(" + Part("hour", d) + " + 11) % 12 + 1", 2, fill); }},
    {"YYY", [](const std::string& d, const std::string&,
               bool fill) { return Digits(Part("year", d) + " % 1000", 3, fill); }},
    {"DDD", [](const std::string& d, const std::string&,
               bool fill) { return Digits(DayOfYear(d), 3, fill); }},
    {"DAY", [](const std::string& d, const std::string& w,
               bool fill) { return DayNames(d, w, fill, false); }},
    {"MON", [](const std::string& d, const std::string& w,
               bool fill) { return MonthNames(d, w, fill, true); }},
    {"RR", [](const std::string& d, const std::string&,
              bool fill) { return Digits(Part("year", d) + " % 100", 2, fill); }},
    {"YY", [](const std::string& d, const std::string&,
              bool fill) { return Digits(Part("year", d) + " % 100", 2, fill); }},
    {"MM", [](const std::string& d, const std::string&,
              bool fill) { return Digits(Part("month", d), 2, fill); }},
    {"RM",
     [](const std::string& d, const std::string& w, bool fill) {
         // Four is the length of the longest Roman month, VIII.
         return Named(Part("month", d), 1, 12, [&](int month) {
             return InCaseOf(w, fill ? dialect::Roman(month)
                                     : dialect::Padded(dialect::Roman(month), 4));
         });
     }},
    {"DD", [](const std::string& d, const std::string&,
              bool fill) { return Digits(Part("day", d), 2, fill); }},
    {"DY", [](const std::string& d, const std::string& w,
              bool fill) { return DayNames(d, w, fill, true); }},
    {"HH", [](const std::string& d, const std::string&,
              bool fill) { return Digits("(" + Part("hour", d) + " + 11) % 12 + 1", 2, fill); }},
    {"MI", [](const std::string& d, const std::string&,
              bool fill) { return Digits(Part("minute", d), 2, fill); }},
    {"SS", [](const std::string& d, const std::string&,
              bool fill) { return Digits(Part("second", d), 2, fill); }},
    {"AM", [](const std::string& d, const std::string& w, bool) { return Meridian(d, w); }},
    {"PM", [](const std::string& d, const std::string& w, bool) { return Meridian(d, w); }},
    {"FX", [](const std::string&, const std::string&, bool) { return std::string("''"); }},
    {"WW", [](const std::string& d, const std::string&,
              bool fill) { return Digits("(" + DayOfYear(d) + " - 1) / 7 + 1", 2, fill); }},
    {"IW", [](const std::string& d, const std::string&,
              bool fill) { return Digits(Part("week", d), 2, fill); }},
    {"Q", [](const std::string& d, const std::string&,
             bool) { return "CAST(" + Part("quarter", d) + " AS text)"; }},
    {"W", [](const std::string& d, const std::string&,
             bool) { return "CAST((" + Part("day", d) + " - 1) / 7 + 1 AS text)"; }},
    {"J", [](const std::string& d, const std::string&,
             bool fill) { return Digits("CAST(to_char(" + d + ", 'J') AS int)", 7, fill); }},
    {"D", [](const std::string& d, const std::string&,
             bool) { return "CAST(" + Part("dow", d) + " + 1 AS text)"; }},
    {"Y", [](const std::string& d, const std::string&,
             bool fill) { return Digits(Part("year", d) + " % 10", 1, fill); }},
};

// Codes are matched whole, since ReadDateMask has already split the mask. A code it returns that
// has no entry in kCodes ends in the error below while the statement is being translated, so a new
// code needs a writer here too.
const PgCode& FindCode(std::string_view code) {
    for (const PgCode& entry : kCodes)
        if (entry.code == code)
            return entry;
    throw EDatabaseError("ORA-01821: date format not recognized");
}

} // namespace

// The text of `date` is pasted into the NULL test and into each date part, so it is repeated many
// times in the result and must be an expression that can stand inside extract( ... FROM ... ).
std::string DateAsMaskedText(const std::string& date, std::string_view mask) {
    if (mask.empty())
        return "CAST(NULL AS text)";
    // FM switches this on and off for the codes after it. For 5 March, "FMDD.MM" gives 5.3, while
    // "FMDD.FMMM" gives 5.03 because the second FM restores the zeros.
    bool fill = false;
    std::string pieces;
    for (const dialect::DateMaskElement& e : dialect::ReadDateMask(mask)) {
        std::string piece;
        if (e.code.empty())
            piece = Quoted(e.written);
        else if (e.code == "FM")
            fill = !fill;
        else
            piece = FindCode(e.code).write(date, e.written, fill);
        // FM leaves its piece empty, and joining it would put two || next to each other. Literal
        // text never gets skipped here, because Quoted writes at least the two quotes.
        if (!piece.empty())
            pieces += (pieces.empty() ? "" : " || ") + piece;
    }
    // The NULL test can't be left to ||: a mask of literal text alone would still print, and
    // Meridian's CASE falls to its ELSE for a NULL hour and would write PM for a missing date. A
    // mask that leaves no pieces, such as "FM" alone, gives '' for a date that is there.
    return "CASE WHEN " + date + " IS NULL THEN NULL ELSE " + (pieces.empty() ? "''" : pieces) +
           " END";
}

} // namespace korvu::db::postgres
