#include "platform/db/param/TFieldType.h"

namespace korvu::db {

const char* FieldTypeName(TFieldType type) {
    static const char* const names[] = {
        "Unknown",    "String",     "Smallint", "Integer",     "Word",      "Boolean",
        "Float",      "Currency",   "BCD",      "Date",        "Time",      "DateTime",
        "Bytes",      "VarBytes",   "AutoInc",  "Blob",        "Memo",      "Graphic",
        "FmtMemo",    "ParadoxOle", "DBaseOle", "TypedBinary", "Cursor",    "FixedChar",
        "WideString", "Largeint",   "ADT",      "Array",       "Reference", "DataSet",
        "OraBlob",    "OraClob",    "Variant",  "Interface",   "IDispatch", "Guid",
        "TimeStamp",  "FMTBcd"};
    const int index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(sizeof names / sizeof names[0]))
        return "Unknown";
    return names[index];
}

StorageClass StorageClassOf(TFieldType type) {
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftBoolean:
    case ftAutoInc:
    case ftLargeint:
        return StorageClass::Integer;
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd:
        return StorageClass::Real;
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftTimeStamp:
        return StorageClass::DateTime;
    case ftString:
    case ftFixedChar:
    case ftWideString:
    case ftMemo:
    case ftFmtMemo:
    case ftOraClob:
    case ftGuid:
        return StorageClass::Text;
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
    case ftGraphic:
    case ftTypedBinary:
    case ftOraBlob:
    case ftParadoxOle:
    case ftDBaseOle:
        return StorageClass::Blob;
    default:
        return StorageClass::ByValue;
    }
}

} // namespace korvu::db
