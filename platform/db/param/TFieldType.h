#pragma once
// The kinds of data a field or a parameter holds, in the order of the component library's
// field-type enumeration: screens pass a kind around as its ordinal (the filter dialog keeps a
// parameter's data type as an integer), so the values must never be renumbered.

namespace korvu::db {

enum TFieldType : int {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBytes,
    ftVarBytes,
    ftAutoInc,
    ftBlob,
    ftMemo,
    ftGraphic,
    ftFmtMemo,
    ftParadoxOle,
    ftDBaseOle,
    ftTypedBinary,
    ftCursor,
    ftFixedChar,
    ftWideString,
    ftLargeint,
    ftADT,
    ftArray,
    ftReference,
    ftDataSet,
    ftOraBlob,
    ftOraClob,
    ftVariant,
    ftInterface,
    ftIDispatch,
    ftGuid,
    ftTimeStamp,
    ftFMTBcd,
};

/// The kind's name without its prefix ("String", "Float", ...), for messages.
const char* FieldTypeName(TFieldType type);

/// How a value of the kind travels to the database engine.
enum class StorageClass { ByValue, Integer, Real, DateTime, Text, Blob };
StorageClass StorageClassOf(TFieldType type);

} // namespace korvu::db
