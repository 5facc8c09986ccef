#include "platform/db/field/FieldFactory.h"

#include "platform/db/field/TBlobField.h"
#include "platform/db/field/TDateTimeField.h"
#include "platform/db/field/TFloatField.h"
#include "platform/db/field/TIntegerField.h"
#include "platform/db/field/TStringField.h"

namespace korvu::db {
namespace {

TFieldType FieldClassType(TFieldType type) {
    switch (StorageClassOf(type)) {
    case StorageClass::Integer:
        return ftInteger;
    case StorageClass::Real:
        return ftFloat;
    case StorageClass::DateTime:
        return ftDateTime;
    case StorageClass::Blob:
        return ftBlob;
    case StorageClass::Text:
        return (type == ftMemo || type == ftFmtMemo || type == ftOraClob) ? ftMemo : ftString;
    case StorageClass::ByValue:
        break;
    }
    return ftString;
}

} // namespace

std::unique_ptr<TField> CreateField(const std::string& name, TFieldType type, int size) {
    switch (FieldClassType(type)) {
    case ftInteger:
        return std::make_unique<TIntegerField>(name);
    case ftFloat:
        return std::make_unique<TFloatField>(name);
    case ftDateTime:
        return std::make_unique<TDateTimeField>(name);
    case ftBlob:
        return std::make_unique<TBlobField>(name);
    case ftMemo:
        return std::make_unique<TMemoField>(name);
    default:
        return std::make_unique<TStringField>(name, size);
    }
}

bool FieldFits(const TField& field, TFieldType type) {
    return field.DataType() == FieldClassType(type);
}

} // namespace korvu::db
