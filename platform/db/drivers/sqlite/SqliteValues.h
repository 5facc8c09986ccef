#pragma once
// Values between SQLite and the engine: what kind of field a column becomes, how a column's
// value reads for that kind, and how a parameter's value is bound.

#include "platform/core/Variant.h"
#include "platform/db/drivers/sqlite/dialect/SqliteTranslator.h"
#include "platform/db/param/TFieldType.h"

#include <string_view>

struct sqlite3_stmt;

namespace korvu::db::sqlite {

/// The field kind of a declared column type (NUMBER, VARCHAR2(60), DATE, BLOB, CLOB...), and
/// the declared text length through `size` (0 when none); ftUnknown when nothing is declared.
TFieldType FieldTypeOfDeclaration(std::string_view declaration, int& size);
/// The field kind of a result column whose kind the translation worked out (ftUnknown for
/// ColumnKind::Unknown).
TFieldType FieldTypeOfKind(ColumnKind kind);
/// The field kind of a value's storage class (SQLITE_INTEGER, ...), for undeclared columns.
TFieldType FieldTypeOfStorage(int storageClass);

/// How numbers are read: as the fields read them (floats), or as held (an integer stays one).
enum class NumberReading { AsFields, AsHeld };

/// Reads column `column` of the current row into `into` as a value of the field kind: numbers
/// as floats (an integer as an integer when `numbers` is AsHeld), dates as date-times, text,
/// bytes; NULL as Null.
void ReadColumn(sqlite3_stmt* statement, int column, TFieldType type, Variant& into,
                NumberReading numbers = NumberReading::AsFields);

/// Binds a value (as TParam::ValueForBinding gives it) to parameter `index` (from 1).
int BindValue(sqlite3_stmt* statement, int index, const Variant& value);

} // namespace korvu::db::sqlite
