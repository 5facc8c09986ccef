#pragma once
// Makes the field object for a result column, of the class its kind calls for.

#include "platform/db/field/TField.h"

#include <memory>

namespace korvu::db {

/// TStringField for text, TFloatField for numbers, TIntegerField for whole numbers,
/// TDateTimeField for dates, TBlobField for binary large objects and TMemoField for long text.
std::unique_ptr<TField> CreateField(const std::string& name, TFieldType type, int size);

/// True when an existing field object can serve a column of that kind.
bool FieldFits(const TField& field, TFieldType type);

} // namespace korvu::db
