/*
 * Values cross between the engine and PostgreSQL here in both directions, with no state kept
 * between calls. Outbound, the storage class of a parameter's data type decides its ValueKind, or
 * the value's own type when that class is ByValue, and BindParameter then renders the value as
 * text, or as raw bytes for a blob. Inbound, FieldTypeOfColumn chooses a field type from the
 * column's type number, and ReadValue parses the server's text by that choice, so the two must
 * agree on how each type is written. TimestampText and ReadTimestamp are the two halves of one
 * notation, BC years included.
 */
#include "platform/db/drivers/postgres/PgValues.h"

#include "platform/core/DateTime.h"
#include "platform/db/param/TParam.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace korvu::db::postgres {
namespace {

// Type identifiers of PostgreSQL's built-in types (pg_type.oid), fixed by the server.
enum : unsigned {
    kBool = 16,
    kBytea = 17,
    kChar = 18,
    kName = 19,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kText = 25,
    kOid = 26,
    kFloat4 = 700,
    kFloat8 = 701,
    kBpchar = 1042,
    kVarchar = 1043,
    kDate = 1082,
    kTimestamp = 1114,
    kTimestampTz = 1184,
    kNumeric = 1700,
};

// ByValue says nothing about the kind, so both callers test for it first and ask KindOfValue
// instead.
ValueKind KindOfStorage(StorageClass storage) {
    switch (storage) {
    case StorageClass::Integer:
    case StorageClass::Real:
        return ValueKind::Number;
    case StorageClass::DateTime:
        return ValueKind::Date;
    case StorageClass::Text:
        return ValueKind::Text;
    case StorageClass::Blob:
        return ValueKind::Blob;
    case StorageClass::ByValue:
        break;
    }
    return ValueKind::Unknown;
}

// A Boolean counts as a number; since its type is not Integer, BindParameter sends it through
// AsFloat and NumberText.
ValueKind KindOfValue(const Variant& value) {
    switch (value.Type()) {
    case VarType::Boolean:
    case VarType::Integer:
    case VarType::Float:
        return ValueKind::Number;
    case VarType::DateTime:
        return ValueKind::Date;
    case VarType::String:
        return ValueKind::Text;
    case VarType::Bytes:
        return ValueKind::Blob;
    case VarType::Unassigned:
    case VarType::Null:
        break;
    }
    return ValueKind::Unknown;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// bytea in the server's hex output ("\x4a6f"); false for any other text.
bool ReadHexBytes(std::string_view text, Bytes& bytes) {
    // The even length guarantees that text[i + 1] exists in the loop below. The bare prefix "\x"
    // passes and gives an empty byte string.
    if (text.size() < 2 || text[0] != '\\' || text[1] != 'x' || text.size() % 2 != 0)
        return false;
    bytes.clear();
    bytes.reserve((text.size() - 2) / 2);
    for (std::size_t i = 2; i < text.size(); i += 2) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        // On a bad digit the bytes decoded so far stay in `bytes`, so a caller must ignore them
        // when the result is false.
        if (high < 0 || low < 0)
            return false;
        // The first digit is the high half: "4a" gives 4 * 16 + 10 = 74.
        bytes.push_back(static_cast<unsigned char>(high * 16 + low));
    }
    return true;
}

// Reads `digits` decimal digits at `at`; false when there are fewer.
bool ReadDigits(std::string_view text, std::size_t& at, int digits, int& value) {
    // The cursor `at` moves past each digit accepted and, on failure, stops at the first character
    // that is not one; `value` then holds a partial number.
    value = 0;
    for (int i = 0; i < digits; ++i, ++at) {
        if (at >= text.size() || text[at] < '0' || text[at] > '9')
            return false;
        value = value * 10 + (text[at] - '0');
    }
    return true;
}

bool Expect(std::string_view text, std::size_t& at, char c) {
    if (at >= text.size() || text[at] != c)
        return false;
    ++at;
    return true;
}

} // namespace

ValueKind KindOfParameter(const TParam* param) {
    if (!param || !param->Bound())
        return ValueKind::Unknown;
    const StorageClass storage = StorageClassOf(param->DataType());
    // Works from the unconverted value, so it can run before binding. A non-empty value of Unknown
    // kind is later bound as Text.
    return storage == StorageClass::ByValue ? KindOfValue(param->Value()) : KindOfStorage(storage);
}

BoundValue BindParameter(const TParam& param) {
    const Variant value = param.ValueForBinding();
    StorageClass storage = StorageClassOf(param.DataType());
    BoundValue bound;
    // The kind is settled before the test for NULL, so that a NULL still reports what its data
    // type asks for.
    bound.kind = storage == StorageClass::ByValue ? KindOfValue(value) : KindOfStorage(storage);
    // Leaves with the wire value at its defaults; the null flag is cleared just below, for values
    // that really travel.
    if (value.IsNullOrEmpty())
        return bound;
    bound.wire.null = false;
    switch (bound.kind) {
    case ValueKind::Number:
        // Integers skip the double, which holds every whole number exactly only up to 2^53
        // (9007199254740992); a larger key could change on the way.
        bound.wire.data = value.Type() == VarType::Integer ? std::to_string(value.AsInteger())
                                                           : NumberText(value.AsFloat());
        break;
    case ValueKind::Date:
        bound.wire.data = TimestampText(value.AsFloat());
        break;
    case ValueKind::Blob: {
        const Bytes bytes = value.AsBytes();
        bound.wire.data.assign(bytes.begin(), bytes.end());
        // Raw bytes may include zeros and have no text form here, so the wire value is marked
        // binary.
        bound.wire.binary = true;
        break;
    }
    case ValueKind::Text:
    case ValueKind::Unknown:
        // A value whose kind could not be told travels as text, and the reported kind is changed
        // to match what is sent.
        bound.kind = ValueKind::Text;
        bound.wire.data = value.AsString();
        break;
    }
    return bound;
}

std::string NumberText(double value) {
    // to_chars would write "nan" and "inf"; these are PostgreSQL's own spellings.
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    // The longest shortest-form double, such as -1.7976931348623157e+308, takes 24 characters, so
    // 32 are enough. to_chars writes no terminating zero, hence the length taken from
    // `written.ptr`.
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

std::string TimestampText(TDateTime value) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
    DecodeDate(value, year, month, day);
    DecodeTime(value, hour, minute, second, millisecond);
    // PostgreSQL has no year 0 and marks earlier years with a suffix: year 0 is written as 0001
    // with " BC", and -43 as 0044 with " BC".
    const bool beforeChrist = year <= 0; // year 0 is 1 BC
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d.%03d%s",
                  beforeChrist ? 1 - year : year, month, day, hour, minute, second, millisecond,
                  beforeChrist ? " BC" : "");
    return buffer;
}

// One cursor runs left to right and each part must follow the last directly. `value` is assigned
// only on success, so text such as "infinity" fails at the first digit and leaves it alone.
bool ReadTimestamp(std::string_view text, TDateTime& value) {
    std::size_t at = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, at, 4, year))
        return false;
    // For "12024-01-05" the first four digits give 1202, and the loop adds the fifth: 1202 * 10 +
    // 4 = 12024.
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') // years past 9999
        year = year * 10 + (text[at++] - '0');
    if (!Expect(text, at, '-') || !ReadDigits(text, at, 2, month) || !Expect(text, at, '-') ||
        !ReadDigits(text, at, 2, day))
        return false;
    double fraction = 0;
    // A space starts a time unless a B follows it, as in "0044-03-15 BC", where the suffix comes
    // straight after the date.
    if (at < text.size() && text[at] == ' ' && at + 1 < text.size() && text[at + 1] != 'B') {
        ++at;
        if (!ReadDigits(text, at, 2, hour) || !Expect(text, at, ':') ||
            !ReadDigits(text, at, 2, minute) || !Expect(text, at, ':') ||
            !ReadDigits(text, at, 2, second))
            return false;
        if (at < text.size() && text[at] == '.') {
            double scale = 0.1;
            // Each digit weighs a tenth of the one before: ".25" gives 0.2 + 0.05. The number of
            // digits is not limited.
            for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
                fraction += (text[at] - '0') * scale;
                scale /= 10;
            }
        }
        // The zone offset is passed over and not applied, so "14:05:09+02" reads as 14:05:09. The
        // skip stops at a space to leave a BC suffix for the next test.
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            at = text.find(' ', at) == std::string_view::npos ? text.size() : text.find(' ', at);
    }
    // The inverse of TimestampText: 44 BC becomes 1 - 44 = -43. Any other remaining text makes the
    // whole reading fail.
    if (text.substr(at) == " BC")
        year = 1 - year;
    else if (at != text.size())
        return false;
    TDateTime date = 0;
    if (!TryEncodeDate(year, month, day, date) || hour > 23 || minute > 59 || second > 59)
        return false;
    // For 29/12/1899 06:00 the date is -1 and the seconds are 21600, a quarter of a day, so the
    // moment is -1.25 and not -0.75.
    const double seconds = hour * 3600.0 + minute * 60.0 + second + fraction;
    // Before 30/12/1899 the day is counted backwards and the time forwards.
    value = date < 0 ? date - seconds / 86400.0 : date + seconds / 86400.0;
    return true;
}

TFieldType FieldTypeOfColumn(unsigned type, int modifier, int& size) {
    size = 0;
    switch (type) {
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid:
    case kFloat4:
    case kFloat8:
    case kNumeric:
    // The server writes a bool as "t" or "f", which ReadValue turns into 1 or 0 for this field
    // type.
    case kBool:
        return ftFloat;
    case kDate:
    case kTimestamp:
    case kTimestampTz:
        return ftDateTime;
    case kBytea:
        return ftBlob;
    case kVarchar:
    case kBpchar:
        // PostgreSQL stores the declared length plus 4 in the modifier: varchar(20) arrives as 24
        // and gives 20. Without a length it is -1, which gives 0.
        size = modifier > 4 ? modifier - 4 : 0;
        return ftString;
    case kText:
    case kName:
    case kChar:
    default:
        return ftString;
    }
}

// Text that does not parse as its number or date type is kept as text instead of being dropped or
// raising an error.
void ReadValue(std::string_view text, TFieldType type, Variant& into) {
    switch (type) {
    case ftFloat: {
        if (text == "t" || text == "f") {
            into.SetFloat(text == "t" ? 1 : 0);
            return;
        }
        double number = 0;
        const auto read = std::from_chars(text.data(), text.data() + text.size(), number);
        // The whole text must be consumed: "12abc" parses as 12 but leaves a rest, so it stays
        // text, as does a number outside a double's range.
        if (read.ec == std::errc() && read.ptr == text.data() + text.size())
            into.SetFloat(number);
        else
            into.SetText(text);
        return;
    }
    case ftDateTime: {
        TDateTime moment = 0;
        if (ReadTimestamp(text, moment))
            into.SetDateTime(moment);
        else
            into.SetText(text);
        return;
    }
    case ftBlob: {
        Bytes bytes;
        // Text without the hex form is stored as its own bytes.
        if (ReadHexBytes(text, bytes))
            into.SetBytes(bytes.data(), bytes.size());
        else
            into.SetBytes(reinterpret_cast<const unsigned char*>(text.data()), text.size());
        return;
    }
    default:
        into.SetText(text);
        return;
    }
}

} // namespace korvu::db::postgres
