#pragma once
// Values between PostgreSQL and the engine: how a parameter travels (numbers and dates as text
// the server reads exactly, blobs as bytes), what kind of field a result column becomes, and
// how a column's text reads for that kind.

#include "platform/core/Variant.h"
#include "platform/db/drivers/postgres/PgExchange.h"
#include "platform/db/param/TFieldType.h"

#include <string>
#include <string_view>

namespace korvu::db {
class TParam;
}

namespace korvu::db::postgres {

/// What a bound value is, as the translation of a statement needs to know it (the signature
/// of a statement's bound kinds is part of its translation's key).
enum class ValueKind : char { Unknown = '?', Number = 'N', Text = 'T', Date = 'D', Blob = 'B' };

struct BoundValue {
    WireValue wire;
    ValueKind kind = ValueKind::Unknown;
};

/// The kind a parameter is bound as, from its data type or else its value, without
/// converting the value; Unknown for a missing or unbound parameter.
ValueKind KindOfParameter(const TParam* param);

/// The value a parameter is bound to: its value converted as its data type asks (the empty
/// text as NULL); a NULL keeps the kind of its data type. Throws EConvertError naming the
/// parameter.
BoundValue BindParameter(const TParam& param);

/// The field kind of a result column of PostgreSQL type `type` with type modifier `modifier`;
/// `size` gets the declared length of a text column (0 when none).
TFieldType FieldTypeOfColumn(unsigned type, int modifier, int& size);

/// Reads the text of a value (as the server writes it) into `into` as a value of the field
/// kind: numbers as floats, timestamps as date-times, bytea as bytes, the rest as text.
void ReadValue(std::string_view text, TFieldType type, Variant& into);

/// A moment as PostgreSQL reads a timestamp ("2024-03-01 14:05:09.250").
std::string TimestampText(TDateTime value);
/// Reads "YYYY-MM-DD[ HH:MM:SS[.ffffff]][+zz]" into a moment; false when it is no such text.
bool ReadTimestamp(std::string_view text, TDateTime& value);
/// A number as its shortest exact decimal text.
std::string NumberText(double value);

} // namespace korvu::db::postgres
